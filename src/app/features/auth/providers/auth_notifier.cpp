/*
 * Moves one AuthState between loading, signed in, signed out and error as the repository's
 * coroutines finish. Construction subscribes to session events and starts the check of stored
 * tokens, which, without a usable session, ends in a quiet resume of a pending Google sign-in. The
 * four ways to sign in share one coroutine. Sign-outs and the deletion hold a counter guard, which
 * the event handler reads to tell the user's own sign-out from a refused session. The notifier can
 * be destroyed during an await, so coroutines check a QPointer before they touch members again.
 */
#include "features/auth/providers/auth_notifier.h"

#include "core/errors/api_exception.h"
#include "core/errors/error_description.h"
#include "core/l10n/app_localizations_lookup.h"
#include "core/services/diagnostics_service.h"
#include "shared/widgets/app_snack_bar.h"

#include <QPointer>

namespace {
const QString kCategory = QStringLiteral("GENERAL");

// Counts one sign-out or deletion the user started for as long as it runs.
class SessionEnding {
public:
    // Takes its own share of the counter, so the decrement in the destructor still has a target
    // when the notifier died while the guarded coroutine was suspended.
    explicit SessionEnding(std::shared_ptr<int> count)
        : m_count(std::move(count))
    {
        ++*m_count;
    }
    ~SessionEnding() { --*m_count; }
    // A copy would decrement a second time for a single increment.
    SessionEnding(const SessionEnding &) = delete;
    SessionEnding &operator=(const SessionEnding &) = delete;

private:
    std::shared_ptr<int> m_count;
};

} // namespace

AuthNotifier::AuthNotifier(AuthRepository &repository, const PreferencesStore *preferences, StopCloudSync stopCloudSync,
                           QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_preferences(preferences)
    , m_stopCloudSync(std::move(stopCloudSync))
{
    connect(&m_repository, &AuthRepository::sessionEvent, this, [this](AuthSessionEvent event) {
        if (event != AuthSessionEvent::signedOut)
            return;
        setState(AuthState::unauthenticated());
        // The user did not ask for it: the sign-in screen that follows says why it shows. A request refused
        // while the user ends the session himself is no such case.
        if (*m_sessionsEnding == 0)
            AppSnackBar::instance().warning(texts().authSessionRefused());
    });
    // A QCoro task starts at once and runs on after its Task object is dropped. With no stored
    // access token the state is therefore already "unauthenticated" when the constructor returns.
    checkAuthStatus();
}

// Signing in from storage takes an access token, a refresh token and a user. A missing user is
// fetched from the backend, but only with a refresh token; an access token alone ends signed out
// even if a user is stored.
QCoro::Task<> AuthNotifier::checkAuthStatus()
{
    const QPointer<AuthNotifier> self(this);
    const auto present = [](const std::optional<QString> &token) { return token && !token->isEmpty(); };
    const std::optional<QString> accessToken = m_repository.accessToken();
    const std::optional<QString> refreshToken = m_repository.refreshToken();
    if (present(accessToken)) {
        std::optional<User> user = m_repository.getCurrentUser();
        if (!user && present(refreshToken)) {
            user = co_await m_repository.restoreCurrentUserFromBackend();
            if (!self)
                co_return;
        }
        if (user && present(refreshToken)) {
            // Finished before the state is published, so views that appear on "authenticated" do
            // not start while another account's data is still being removed.
            co_await m_repository.removeOtherAccountsData(user->id);
            if (self)
                setState(AuthState::authenticated(*user, *accessToken, *refreshToken));
            co_return;
        }
    }
    setState(AuthState::unauthenticated());
    resumePendingGoogleDesktopLogin();
}

QCoro::Task<> AuthNotifier::login(QString email, QString password)
{
    co_await signIn(SignIn::password, email, password, {});
}

QCoro::Task<> AuthNotifier::registerAccount(QString email, QString password)
{
    co_await signIn(SignIn::registration, email, password, {});
}

QCoro::Task<> AuthNotifier::loginWithGoogleDesktop()
{
    co_await signIn(SignIn::google, {}, {}, {});
}

QCoro::Task<> AuthNotifier::completeDeviceLogin(QJsonObject session)
{
    co_await signIn(SignIn::device, {}, {}, session);
}

// The arguments are taken by value because the coroutine frame must keep them across the await;
// references to a caller's strings could dangle by then.
QCoro::Task<> AuthNotifier::signIn(SignIn kind, QString email, QString password, QJsonObject session)
{
    const QPointer<AuthNotifier> self(this);
    setState(AuthState::loading());
    std::optional<AuthState> failed;
    try {
        AuthSession result;
        switch (kind) {
        case SignIn::password:
            result = co_await m_repository.login(email, password);
            break;
        case SignIn::registration:
            result = co_await m_repository.registerAccount(email, password);
            break;
        case SignIn::google:
            result = co_await m_repository.loginWithGoogleDesktop();
            break;
        case SignIn::device:
            result = co_await m_repository.completeDeviceLogin(session);
            break;
        }
        if (self)
            handleAuthResult(result);
        co_return;
    } catch (const api::ApiException &error) {
        // Backend errors bring their own message for the user; anything else is logged in detail
        // and shown as a general text.
        failed = AuthState::error(error.message());
    } catch (...) {
        const ErrorDescription error(std::current_exception());
        diagnostics().warning(kCategory, QStringLiteral("[Auth] Sign-in failed unexpectedly: ") + error.text);
        // The text lookup reads a member, so it needs a living notifier; the log line above does
        // not.
        if (self)
            failed = AuthState::error(texts().authUnexpectedError());
    }
    if (self && failed)
        setState(*failed);
}

void AuthNotifier::handleAuthResult(const AuthSession &session)
{
    setState(AuthState::authenticated(session.user, session.accessToken, session.refreshToken));
}

QCoro::Task<> AuthNotifier::resumePendingGoogleDesktopLogin()
{
    if (m_state.isAuthenticated())
        co_return;
    const QPointer<AuthNotifier> self(this);
    try {
        const std::optional<AuthSession> session = co_await m_repository.resumePendingGoogleDesktopLogin();
        // Checked again because the user may have signed in another way during the await, and that
        // session must not be replaced.
        if (session && self && !m_state.isAuthenticated())
            handleAuthResult(*session);
    } catch (...) {
    }
}

QCoro::Task<> AuthNotifier::logout()
{
    co_await endSession();
}

// Sync stops before the repository clears the session. A failed cleanup only turns the result
// false: the signed-out state is published in both cases.
QCoro::Task<bool> AuthNotifier::endSession()
{
    const QPointer<AuthNotifier> self(this);
    const SessionEnding ending(m_sessionsEnding);
    stopCloudSyncOnSignOut();
    bool cleared = true;
    try {
        co_await m_repository.logout();
    } catch (...) {
        const ErrorDescription error(std::current_exception());
        diagnostics().warning(kCategory, QStringLiteral("[Auth] Logout cleanup failed: ") + error.text);
        cleared = false;
    }
    if (self)
        setState(AuthState::freshUnauthenticated());
    co_return cleared;
}

QCoro::Task<> AuthNotifier::signOutAndReport()
{
    const QPointer<AuthNotifier> self(this);
    const bool sessionCleared = co_await endSession();
    if (!self)
        co_return;
    // Success is reported only if both the logout and the removal of local data worked. The
    // repository is reached through this object, hence the check before the call.
    const bool dataCleared = co_await m_repository.logoutCleanupSucceeded();
    if (!self)
        co_return;
    if (sessionCleared && dataCleared)
        AppSnackBar::instance().success(texts().settingsLogoutSuccess());
    else
        AppSnackBar::instance().error(texts().settingsSignOutIncomplete());
}

QCoro::Task<bool> AuthNotifier::logoutAllDevices()
{
    const QPointer<AuthNotifier> self(this);
    const SessionEnding ending(m_sessionsEnding);
    try {
        co_await m_repository.logoutAll();
    } catch (...) {
        const ErrorDescription error(std::current_exception());
        diagnostics().warning(kCategory, QStringLiteral("[Auth] Sign-out of every device failed: ") + error.text);
        co_return false;
    }
    // The backend call has succeeded by now, so the result is true even if there is no notifier
    // left to update.
    if (!self)
        co_return true;
    // Unlike in endSession, sync stops only after success, because a failure leaves the user
    // signed in and still syncing.
    stopCloudSyncOnSignOut();
    setState(AuthState::freshUnauthenticated());
    co_return true;
}

QCoro::Task<bool> AuthNotifier::deleteAccount()
{
    const QPointer<AuthNotifier> self(this);
    const SessionEnding ending(m_sessionsEnding);
    // The signed-in views stay up: publishing "loading" here would take them down before the outcome
    // is known, and a refused deletion would then leave a signed-in user on the sign-in screen.
    setAccountDeletion(true, {});
    std::optional<QString> failure;
    try {
        co_await m_repository.deleteAccount();
    } catch (const api::ApiException &error) {
        failure = error.message();
    } catch (...) {
        const ErrorDescription error(std::current_exception());
        diagnostics().warning(kCategory, QStringLiteral("[Auth] Account deletion failed: ") + error.text);
        if (self)
            failure = texts().authDeleteAccountError();
    }
    if (!self)
        co_return !failure;
    // Clears the running flag and publishes the outcome in one signal; on success the text is
    // empty.
    setAccountDeletion(false, failure.value_or(QString()));
    if (failure)
        co_return false;
    stopCloudSyncOnSignOut();
    setState(AuthState::freshUnauthenticated());
    co_return true;
}

void AuthNotifier::resetError()
{
    // Any other state stays, so a late call from a view cannot sign the user out or interrupt a
    // running sign-in.
    if (m_state.kind() == AuthState::Kind::error)
        setState(AuthState::unauthenticated());
}

void AuthNotifier::submitLogin(const QString &email, const QString &password)
{
    // The task is dropped and runs on by itself; the view learns the outcome from the state.
    login(email, password);
}

void AuthNotifier::submitRegistration(const QString &email, const QString &password)
{
    registerAccount(email, password);
}

void AuthNotifier::startGoogleSignIn()
{
    loginWithGoogleDesktop();
}

void AuthNotifier::signOut()
{
    signOutAndReport();
}

QString AuthNotifier::kindName() const
{
    // One handler per kind, in the order initial, loading, authenticated, unauthenticated, error.
    // QML reads these strings, so renaming one breaks views that compare them.
    return m_state.when([] { return QStringLiteral("initial"); }, [] { return QStringLiteral("loading"); },
                        [](const User &, const QString &, const QString &) { return QStringLiteral("authenticated"); },
                        [] { return QStringLiteral("unauthenticated"); },
                        [](const QString &) { return QStringLiteral("error"); });
}

void AuthNotifier::setState(AuthState state)
{
    // Compares identities, not contents, so a second error with the same text is still announced
    // if its identity is new.
    if (state.identity() == m_state.identity())
        return;
    m_state = std::move(state);
    emit stateChanged();
}

void AuthNotifier::setAccountDeletion(bool running, const QString &error)
{
    // A failing run goes from (false, "") to (true, "") and then (false, "message"), which gives
    // two signals. Starting again clears the old message.
    if (running == m_deletingAccount && error == m_accountDeletionError)
        return;
    m_deletingAccount = running;
    m_accountDeletionError = error;
    emit accountDeletionChanged();
}

void AuthNotifier::stopCloudSyncOnSignOut()
{
    // Calling an empty std::function would throw, and the callback is optional.
    if (m_stopCloudSync)
        m_stopCloudSync();
}

AppLocalizations AuthNotifier::texts() const
{
    // Resolved on each call instead of being kept, so a message follows the language in force when
    // it is shown.
    return resolveCurrentAppLocalizations(m_preferences);
}
