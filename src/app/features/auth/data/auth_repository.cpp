/*
 * Signs accounts in and out and keeps the tokens and the account's basic data on the device. The
 * sign-in paths wait for a running logout clean-up, obtain a session, and hand it to startSession,
 * which removes other accounts' data before it stores anything. Tokens live in memory and in the
 * secure store, the user in the preferences. Logout clears the session at once and leaves the
 * database to a task that runs on; its shared outcome is what later sign-ins wait for. Requests
 * made through sendMapped fail with errors translated for the user.
 */
#include "features/auth/data/auth_repository.h"

#include "core/config/api_config.h"
#include "core/config/storage_keys.h"
#include "core/database/app_database.h"
#include "core/database/tables/profiles_table.h"
#include "core/errors/api_exception.h"
#include "core/errors/error_description.h"
#include "core/l10n/app_localizations_lookup.h"
#include "core/models/model_values.h"
#include "core/network/http_error.h"
#include "core/services/diagnostics_service.h"
#include "features/auth/data/auth_error_mapping.h"
#include "features/auth/data/desktop_google_oauth_service.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QPointer>

namespace {
const QString kCategory = QStringLiteral("GENERAL");
// The two token keys name entries both in the secure store and in the plain preferences, which is
// what lets initTokens move tokens from one to the other.
const QString kAccessTokenKey = QStringLiteral("access_token");
const QString kRefreshTokenKey = QStringLiteral("refresh_token");
const QString kUserIdKey = QStringLiteral("user_id");
const QString kUserEmailKey = QStringLiteral("user_email");
const QString kUserCreatedAtKey = QStringLiteral("user_created_at");
const QString kLoginPath = QStringLiteral("/auth/login");
const QString kRegisterPath = QStringLiteral("/auth/register");
const QString kMePath = QStringLiteral("/auth/me");
const QString kLogoutPath = QStringLiteral("/auth/logout");
const QString kLogoutAllPath = QStringLiteral("/auth/logout-all");
const QString kForgotPasswordPath = QStringLiteral("/auth/forgot-password");
constexpr int kUnauthorized = 401;
constexpr int kForbidden = 403;

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void logInfo(const QString &line)
{
    diagnostics().info(kCategory, line);
}

QString statusText(const std::optional<int> &status)
{
    return status ? QString::number(*status) : QStringLiteral("null");
}

} // namespace

AuthSession AuthSession::fromJson(const QJsonObject &session)
{
    const QJsonValue user = session.value(QStringLiteral("user"));
    // Without an account there is nothing to sign in to. An empty object, as left by an answer
    // that is not a JSON object, ends here too.
    if (!user.isObject())
        throw ParseException(QStringLiteral("The session has no account \"user\""));
    return {User::fromJson(user.toObject()), ModelValues::requiredText(session, "AuthSession", "accessToken"),
            ModelValues::requiredText(session, "AuthSession", "refreshToken")};
}

AuthRepository::AuthRepository(HttpClient &backendClient, PreferencesStore &preferences, SecureStore &secureStore,
                               AuthServices services, QObject *parent)
    : QObject(parent)
    , m_backendClient(backendClient)
    , m_preferences(preferences)
    , m_secureStore(secureStore)
    , m_services(std::move(services))
    , m_protections(preferences, secureStore)
{
}

AuthRepository::~AuthRepository() = default;

// Loads the stored tokens into memory. Until it has run, m_accessToken is empty and
// restoreCurrentUserFromBackend returns none without asking the backend.
QCoro::Task<> AuthRepository::initTokens()
{
    m_accessToken = co_await m_secureStore.read(kAccessTokenKey);
    m_refreshToken = co_await m_secureStore.read(kRefreshTokenKey);

    const std::optional<QString> plainAccess = m_preferences.getString(kAccessTokenKey);
    const std::optional<QString> plainRefresh = m_preferences.getString(kRefreshTokenKey);
    // The secure store wins: plain tokens are moved only when it holds no access token. A missing
    // plain refresh token is saved as empty text, which logout treats as nothing to revoke.
    if (plainAccess && !m_accessToken) {
        logInfo(QStringLiteral("[AUTH] moving tokens from preferences to the secure store"));
        co_await saveTokens(*plainAccess, plainRefresh.value_or(QString()));
    } else if (m_accessToken) {
        // The secure store already has the token, so remaining plain copies are stale and are
        // dropped.
        m_preferences.remove(kAccessTokenKey);
        m_preferences.remove(kRefreshTokenKey);
    }
}

QCoro::Task<> AuthRepository::saveTokens(QString accessToken, QString refreshToken)
{
    m_accessToken = accessToken;
    m_refreshToken = refreshToken;
    co_await m_secureStore.write(kAccessTokenKey, accessToken);
    co_await m_secureStore.write(kRefreshTokenKey, refreshToken);
    // The plain copies go last: if a secure write throws, they are still there for the next
    // initTokens to move.
    m_preferences.remove(kAccessTokenKey);
    m_preferences.remove(kRefreshTokenKey);
}

// Answers from the preferences alone, without a request. Id and email are both required; the
// creation time is not.
std::optional<User> AuthRepository::getCurrentUser() const
{
    const std::optional<QString> id = m_preferences.getString(kUserIdKey);
    const std::optional<QString> email = m_preferences.getString(kUserEmailKey);
    if (!id || !email)
        return std::nullopt;
    QDateTime createdAt = QDateTime::fromString(m_preferences.getString(kUserCreatedAtKey).value_or(QString()), Qt::ISODateWithMs);
    // A missing or unreadable creation time is replaced by the present, so it can differ from one
    // call to the next.
    if (!createdAt.isValid())
        createdAt = m_services.clock->now();
    return User{*id, *email, createdAt};
}

void AuthRepository::saveUser(const User &user)
{
    m_preferences.setString(kUserIdKey, user.id);
    m_preferences.setString(kUserEmailKey, user.email);
    m_preferences.setString(kUserCreatedAtKey, user.createdAt.toString(Qt::ISODateWithMs));
}

// Asks the backend who the access token belongs to and refreshes the stored user. It reports
// failures as none; what differs is whether the local session survives them.
QCoro::Task<std::optional<User>> AuthRepository::restoreCurrentUserFromBackend()
{
    if (!m_accessToken)
        co_return std::nullopt;
    logInfo(QStringLiteral("[AUTH] restoreCurrentUserFromBackend start"));
    // Carries the HTTP error out of the handler, because C++ does not allow co_await inside a
    // catch block and the clean-up below needs it.
    std::optional<HttpError> failure;
    try {
        HttpRequest request = withBearer(HttpRequest::get(kMePath));
        const HttpResponse response = co_await m_backendClient.send(std::move(request));
        const QJsonDocument body = response.json();
        if (!body.isObject())
            throw ParseException(QStringLiteral("/auth/me did not answer an account"));
        const User user = User::fromJson(body.object());
        saveUser(user);
        logInfo(QStringLiteral("[AUTH] restoreCurrentUserFromBackend success userId=") + user.id);
        co_return user;
    } catch (const HttpError &error) {
        failure = error;
    } catch (const std::exception &error) {
        logInfo(QStringLiteral("[AUTH] restoreCurrentUserFromBackend failed with an error other than an HTTP "
                               "failure: %1")
                    .arg(ErrorDescription(error).text));
        // An answer that cannot be read as an account says nothing about the tokens, so the
        // session stays.
        co_return std::nullopt;
    }
    const std::optional<int> status = failure->statusCode();
    // Just these two statuses mean that the backend refuses the session. With a 500, or with no
    // answer at all, the tokens and the stored user stay for a later attempt.
    if (status == kUnauthorized || status == kForbidden) {
        logInfo(QStringLiteral("[AUTH] restoreCurrentUserFromBackend rejected status=%1, clearing local session").arg(*status));
        co_await clearLocalSession(QStringLiteral("restoreCurrentUserFromBackend rejected status=%1").arg(*status));
        co_return std::nullopt;
    }
    logInfo(QStringLiteral("[AUTH] restoreCurrentUserFromBackend failed status=%1 type=%2")
                .arg(statusText(status), HttpClientError::typeName(failure->type())));
    co_return std::nullopt;
}

QCoro::Task<AuthSession> AuthRepository::login(QString email, QString password)
{
    co_return co_await signInWithPassword(kLoginPath, email, password);
}

QCoro::Task<AuthSession> AuthRepository::registerAccount(QString email, QString password)
{
    co_return co_await signInWithPassword(kRegisterPath, email, password);
}

// Shared by login and registration, which differ in the path alone: both send email and password
// and get a session back. The session is returned only after startSession has stored it.
QCoro::Task<AuthSession> AuthRepository::signInWithPassword(QString path, QString email, QString password)
{
    // The clean-up empties the whole database, so a session started before it ends could lose its
    // own new rows.
    co_await waitForPendingLogoutCleanup();
    const QJsonObject body{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
    HttpRequest request = HttpRequest::withJson("POST", path, QJsonDocument(body));
    const HttpResponse response = co_await sendMapped(std::move(request));
    const QJsonDocument answer = response.json();
    const AuthSession session = AuthSession::fromJson(answer.object());
    co_await startSession(session);
    co_return session;
}

// Starts a session that was obtained elsewhere, with the same waiting and storing steps as a
// password sign-in but no request of its own.
QCoro::Task<AuthSession> AuthRepository::completeDeviceLogin(QJsonObject session)
{
    co_await waitForPendingLogoutCleanup();
    const AuthSession started = AuthSession::fromJson(session);
    co_await startSession(started);
    co_return started;
}

QCoro::Task<AuthSession> AuthRepository::loginWithGoogleDesktop()
{
    co_await waitForPendingLogoutCleanup();
    const std::optional<QJsonObject> map = co_await desktopGoogle().signIn();
    // No session means that the user cancelled, which is an error here because the caller asked
    // for a sign-in.
    if (!map)
        throw api::ApiException(resolveCurrentAppLocalizations(&m_preferences).authErrorGoogleCancelled());
    const AuthSession session = AuthSession::fromJson(*map);
    co_await startSession(session);
    co_return session;
}

QCoro::Task<std::optional<AuthSession>> AuthRepository::resumePendingGoogleDesktopLogin()
{
    co_await waitForPendingLogoutCleanup();
    const std::optional<QJsonObject> map = co_await desktopGoogle().resumePendingFlow();
    // Having nothing to resume is an ordinary result, so it is returned as none rather than thrown
    // as in loginWithGoogleDesktop.
    if (!map)
        co_return std::nullopt;
    const AuthSession session = AuthSession::fromJson(*map);
    co_await startSession(session);
    co_return session;
}

QCoro::Task<> AuthRepository::requestPasswordReset(QString email)
{
    // The address is trimmed and put in lower case here, while the password sign-in sends it as
    // given.
    const QJsonObject body{{QStringLiteral("email"), email.trimmed().toLower()}};
    HttpRequest request = HttpRequest::withJson("POST", kForgotPasswordPath, QJsonDocument(body));
    request.headers.set(QStringLiteral("Accept-Language"), resolveCurrentLanguageTag(&m_preferences));
    co_await sendMapped(std::move(request));
}

// Stores a new session in a fixed order: other accounts' data goes first, then the tokens are
// saved, then the user. If saving the tokens throws, the new user is not recorded.
QCoro::Task<> AuthRepository::startSession(AuthSession session)
{
    co_await removeOtherAccountsData(session.user.id);
    co_await saveTokens(session.accessToken, session.refreshToken);
    saveUser(session.user);
}

// Removes what other accounts left in the local database and keeps the data of the given one. A
// failure is logged and not passed on, so it cannot block the sign-in that called it.
QCoro::Task<> AuthRepository::removeOtherAccountsData(QString accountId)
{
    if (!m_services.database)
        co_return;
    QElapsedTimer timer;
    timer.start();
    try {
        // Built on first use and then kept for later sign-ins.
        if (!m_purge)
            m_purge = std::make_unique<LocalAccountDataPurge>(*m_services.database, m_services.removeDownload, &m_preferences, &m_protections);
        const int removed = co_await m_purge->removeOtherAccounts(accountId);
        if (removed > 0)
            logInfo(QStringLiteral("[AUTH] removed %1 profile(s) of other accounts in %2ms").arg(removed).arg(timer.elapsed()));
    } catch (...) {
        const ErrorDescription error(std::current_exception());
        logInfo(QStringLiteral("[AUTH] other accounts data purge failed: ") + error.text);
    }
}

// Signs out locally without waiting for the backend or for the database. When it returns, the
// session is gone, but rows may still be being deleted; logoutCleanupSucceeded waits for that
// result.
QCoro::Task<> AuthRepository::logout()
{
    // Drops the outcome of an earlier logout, so logoutCleanupSucceeded cannot report that one for
    // this logout.
    m_lastLogoutCleanup.reset();
    if (m_refreshToken && !m_refreshToken->isEmpty())
        revokeRefreshTokenBestEffort(*m_refreshToken);
    // Has to run while the account id and the profile rows can still be read; the steps after it
    // clear the session preferences and the database.
    co_await keepProfileProtections();
    co_await clearLocalAuthDataOnly(false, QStringLiteral("logout"));
    removeAccountPreferences();
    // Without a database there is nothing left to clear, and with no outcome recorded
    // logoutCleanupSucceeded answers true.
    if (!m_services.database)
        co_return;
    SharedOutcome<bool> cleanup;
    // Both members are set before the task starts, because it runs at once up to its first
    // suspension and resets the pending one when it ends. The copies share a single outcome.
    m_pendingLogoutCleanup = cleanup;
    m_lastLogoutCleanup = cleanup;
    clearDatabaseAfterLogout(cleanup);
}

// Hands the protections of the signed-in account's profiles to the keeper before logout deletes
// the profiles. Without a database or a stored account id it does nothing, and a failure is logged
// so that the logout goes on.
QCoro::Task<> AuthRepository::keepProfileProtections()
{
    const std::optional<QString> account = m_preferences.getString(kUserIdKey);
    if (!m_services.database || !account || account->isEmpty())
        co_return;
    try {
        auto select = [account = *account](DbSession &s) {
            // The query leaves out profiles without a backend id, so the dereference of backendId
            // below has a value.
            return s.select<ProfilesTable>(QStringLiteral("WHERE user_id = ? AND backend_id IS NOT NULL AND backend_id != ''"), {account});
        };
        const std::vector<Profile> profiles = co_await m_services.database->read(std::move(select));
        QList<ParentalProtectionsKeeper::LinkedProfile> linked;
        for (const Profile &profile : profiles)
            linked.append({profile.id, *profile.backendId});
        co_await m_protections.keep(*account, std::move(linked));
    } catch (...) {
        diagnostics().error(kCategory, QStringLiteral("[AUTH] the profiles' locks could not be kept: ") +
                                           ErrorDescription(std::current_exception()).text);
    }
}

// Waits for the latest logout's database clean-up and tells whether it succeeded. True as well
// when no clean-up was started.
QCoro::Task<bool> AuthRepository::logoutCleanupSucceeded()
{
    if (!m_lastLogoutCleanup)
        co_return true;
    // Awaits a copy, since another logout may reset or replace the member in the meantime.
    const SharedOutcome<bool> last = *m_lastLogoutCleanup;
    co_return co_await last;
}

QCoro::Task<> AuthRepository::revokeRefreshTokenBestEffort(QString refreshToken)
{
    const QJsonObject body{{QStringLiteral("refreshToken"), refreshToken}};
    HttpRequest request = HttpRequest::withJson("POST", kLogoutPath, QJsonDocument(body));
    // The limits and the disabled retries keep this request short, as nothing waits for its
    // result. The empty handler below fits that: the local sign-out is complete whether or not the
    // backend answers.
    request.connectTimeout = kLogoutRevocationLimit;
    request.receiveTimeout = kLogoutRevocationLimit;
    request.sendTimeout = kLogoutRevocationLimit;
    request.extras.insert(QStringLiteral("disableRetries"), true);
    try {
        co_await m_backendClient.send(std::move(request));
    } catch (...) {
    }
}

// Removes the downloads and then all rows, and reports through the shared outcome. It runs on
// after logout has returned, so errors are logged and turned into false instead of thrown.
QCoro::Task<> AuthRepository::clearDatabaseAfterLogout(SharedOutcome<bool> done)
{
    // Becomes null when the repository is destroyed during an await; the steps after the database
    // work check it before they use members.
    const QPointer<AuthRepository> self(this);
    bool cleared = true;
    try {
        // The rows of the downloads go with their profiles; their files and transfers go first.
        auto select = [](DbSession &s) { return s.select<DownloadsTable>(); };
        // The rows are read before clearAllData, because afterwards nothing would tell which
        // downloads to remove.
        std::vector<DownloadRow> downloads = co_await m_services.database->read(std::move(select));
        co_await ProfileLeftovers::removeDownloads(std::move(downloads), m_services.removeDownload,
                                                   QStringLiteral("[AUTH] could not remove a download of the signed-out account: "));
        co_await m_services.database->clearAllData();
    } catch (...) {
        const ErrorDescription error(std::current_exception());
        diagnostics().error(kCategory, QStringLiteral("[AUTH] Logout database cleanup failed: ") + error.text);
        cleared = false;
    }
    // A sync that was on its way at the sign-out may have written its cursor since; the next sign-in
    // waits for this clean-up, so what is removed now is still the signed-out account's.
    if (self)
        removeAccountPreferences();
    // A second logout may have put its own outcome here while this task ran. If the first task
    // reset it regardless, a sign-in would no longer wait for the second clean-up.
    if (self && m_pendingLogoutCleanup && m_pendingLogoutCleanup->sameAs(done))
        m_pendingLogoutCleanup.reset();
    // Set after a failure too, since sign-ins and logoutCleanupSucceeded wait on it. It comes
    // last, so those waiting resume when the preferences are already cleared.
    done.set(cleared);
}

QCoro::Task<> AuthRepository::waitForPendingLogoutCleanup()
{
    if (!m_pendingLogoutCleanup)
        co_return;
    // A copy is needed: the clean-up resets the member just before it sets the outcome. The result
    // is ignored, so a failed clean-up does not prevent the next sign-in.
    const SharedOutcome<bool> pending = *m_pendingLogoutCleanup;
    co_await pending;
}

// Needs the backend's agreement, unlike logout: the request goes first, while the access token is
// still there, and a refusal throws with the local session untouched.
QCoro::Task<> AuthRepository::logoutAll()
{
    HttpRequest request = withBearer(HttpRequest::withJson("POST", kLogoutAllPath, QJsonDocument(QJsonObject())));
    co_await sendMapped(std::move(request));
    co_await clearLocalAuthDataOnly(false, QStringLiteral("logoutAll"));
}

QCoro::Task<> AuthRepository::deleteAccount()
{
    HttpRequest request = withBearer(HttpRequest::get(kMePath));
    // The deletion uses the same path as the account query; only the method differs.
    request.method = "DELETE";
    co_await sendMapped(std::move(request));
    // Read before logout clears the local session, because forget needs the id afterwards.
    const QString account = m_preferences.getString(kUserIdKey).value_or(QString());
    // The account is gone: a local clean-up that fails now must not report the deletion as failed.
    try {
        co_await logout();
        // Must follow logout, which stores the profiles' protections again on its way; forgetting
        // them earlier would leave that fresh copy behind.
        co_await m_protections.forget(account);
    } catch (...) {
        const ErrorDescription error(std::current_exception());
        diagnostics().warning(kCategory, QStringLiteral("[AUTH] cleanup after the account deletion failed: ") + error.text);
    }
}

// Ends the session on this device and tells listeners, for example after the backend has rejected
// the token. No request is sent and the database is left alone.
QCoro::Task<> AuthRepository::clearLocalSession(QString reason)
{
    logInfo(QStringLiteral("[AUTH] clearLocalSession reason=%1").arg(reason));
    co_await clearLocalAuthDataOnly(true, reason);
}

// Clears tokens and session preferences for the different ways of signing out. The notify flag
// separates a session that ended by itself, which is signalled, from logout and logoutAll, which
// pass false.
QCoro::Task<> AuthRepository::clearLocalAuthDataOnly(bool notify, QString reason)
{
    // Worked out before anything is cleared; afterwards it would be false and the signal would
    // never be sent.
    const bool hadSession = m_accessToken || m_refreshToken || m_preferences.containsKey(kUserIdKey) ||
                            m_preferences.containsKey(kUserEmailKey);
    // The memory copies go before the first await, so code that runs in between no longer finds a
    // token.
    m_accessToken.reset();
    m_refreshToken.reset();
    co_await m_secureStore.remove(kAccessTokenKey);
    co_await m_secureStore.remove(kRefreshTokenKey);
    for (const QString &key : localSessionPreferenceKeys())
        m_preferences.remove(key);
    logInfo(QStringLiteral("[AUTH] local auth data cleared reason=%1 hadSession=%2 notifyListeners=%3")
                .arg(reason, boolText(hadSession), boolText(notify)));
    // Emitted last, when tokens and preferences are gone, and not at all if there was no session
    // to end.
    if (notify && hadSession && !m_disposed)
        Q_EMIT sessionEvent(AuthSessionEvent::signedOut);
}

// Removes the preferences that StorageKeys assigns to an account. Logout calls it at once, and the
// database clean-up calls it again for keys written in between.
void AuthRepository::removeAccountPreferences()
{
    int removed = 0;
    for (const QString &key : m_preferences.keys()) {
        if (StorageKeys::belongsToAccount(key)) {
            m_preferences.remove(key);
            ++removed;
        }
    }
    if (removed > 0)
        logInfo(QStringLiteral("[AUTH] removed %1 preference(s) of the signed-out account").arg(removed));
}

// Sends a request and replaces an HTTP failure with the error that AuthErrorMapping picks, worded
// in the app's current language. Exceptions of other kinds pass through unchanged.
QCoro::Task<HttpResponse> AuthRepository::sendMapped(HttpRequest request)
{
    std::optional<HttpError> failure;
    try {
        co_return co_await m_backendClient.send(std::move(request));
    } catch (const HttpError &error) {
        failure = error;
    }
    std::rethrow_exception(AuthErrorMapping::map(*failure, resolveCurrentAppLocalizations(&m_preferences)));
}

// Works on its own copy of the request and adds the access token held at that moment, so it has to
// be called before the session is cleared.
HttpRequest AuthRepository::withBearer(HttpRequest request) const
{
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + m_accessToken.value_or(QString()));
    return request;
}

// Creates the Google sign-in service on first use and keeps it, so signing in and resuming a
// pending flow work with the same instance.
DesktopGoogleOAuthService &AuthRepository::desktopGoogle()
{
    if (!m_desktopGoogle) {
        // The message callbacks look up the language when they are called, so a change after the
        // service was created still takes effect.
        PreferencesStore *preferences = &m_preferences;
        m_desktopGoogle = std::make_unique<DesktopGoogleOAuthService>(DesktopGoogleOAuthSettings{
            .secureStore = m_secureStore,
            .openInBrowser = m_services.openInBrowser,
            .bringWindowForward = m_services.bringWindowForward,
            .handBackFailedMessage = [preferences] {
                return resolveCurrentAppLocalizations(preferences).authErrorGoogleHandBack();
            },
            .refusalMessage = [preferences](const QString &reason) {
                return AuthErrorMapping::translateRefusal(reason, resolveCurrentAppLocalizations(preferences));
            },
            .clock = *m_services.clock,
        });
    }
    return *m_desktopGoogle;
}
