#pragma once

// The one owner of the backend account session: it holds the access and refresh tokens, keeps them in
// the secure store only, keeps the signed-in user in the preferences, speaks every account endpoint,
// starts a session (after purging other accounts' local data), ends it, and announces when a stored
// session ends without the user asking.
#include "core/models/user.h"
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "core/network/shared_outcome.h"
#include "core/storage/preferences_store.h"
#include "core/storage/secure_store.h"
#include "features/auth/data/local_account_data_purge.h"

#include <QJsonObject>
#include <QObject>
#include <QUrl>

#include <memory>

class AppDatabase;
class DesktopGoogleOAuthService;

enum class AuthSessionEvent {
    // A stored session was cleared because the backend refused it.
    signedOut,
};

// What every sign-in yields.
struct AuthSession {
    User user;
    QString accessToken;
    QString refreshToken;

    // From a session map: "user" (the account), "accessToken", "refreshToken". Throws ParseException.
    static AuthSession fromJson(const QJsonObject &session);
};

// What the account session reaches of the rest of the program; left empty in tests that do not need it.
struct AuthServices {
    // The purge of other accounts and the clean-up after a sign-out; skipped while none.
    AppDatabase *database = nullptr;
    // How a download of a purged profile is removed; none until the download manager exists.
    LocalAccountDataPurge::DownloadRemoval removeDownload;
    // Opens an address in the system browser; false when it could not.
    std::function<bool(const QUrl &)> openInBrowser;
    // Brings the application's window to the front after a sign-in in the browser.
    std::function<void()> bringWindowForward;
    Clock *clock = &Clock::system();
};

class AuthRepository final : public QObject, public SessionTokens {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kLogoutRevocationLimit{4};

    // `backendClient` is the shared client configured by BackendApiClient.
    AuthRepository(HttpClient &backendClient, PreferencesStore &preferences, SecureStore &secureStore,
                   AuthServices services = {}, QObject *parent = nullptr);
    ~AuthRepository() override;

    std::optional<QString> accessToken() const override { return m_accessToken; }
    std::optional<QString> refreshToken() const override { return m_refreshToken; }
    bool isAuthenticated() const { return m_accessToken.has_value(); }

    // Loads the tokens from the secure store and moves copies that older versions left in the plain
    // preferences into it. Failures of the secure store are raised.
    QCoro::Task<> initTokens();
    // Holds both tokens in memory first, then stores them; a secure-store failure is raised after the
    // memory copy is set and leaves the plain copies in place.
    QCoro::Task<> saveTokens(QString accessToken, QString refreshToken) override;
    // The stored user, from the preferences only; none without an id or an e-mail.
    std::optional<User> getCurrentUser() const;
    // Asks "/auth/me" and stores the answer. Gives none without an access token or on any failure; a
    // 401 or 403 also ends the stored session.
    QCoro::Task<std::optional<User>> restoreCurrentUserFromBackend();

    // Sign-ins: each waits for the previous sign-out's clean-up, stores nothing unless the backend's
    // answer is complete, and throws the backend error family (api::ApiException) with a user text.
    QCoro::Task<AuthSession> login(QString email, QString password);
    QCoro::Task<AuthSession> registerAccount(QString email, QString password);
    // The session map of an approved device sign-in.
    QCoro::Task<AuthSession> completeDeviceLogin(QJsonObject session);
    QCoro::Task<AuthSession> loginWithGoogleDesktop();
    QCoro::Task<std::optional<AuthSession>> resumePendingGoogleDesktopLogin();

    // Asks for a reset e-mail (the address is sent trimmed and in lower case); nothing is stored.
    QCoro::Task<> requestPasswordReset(QString email);

    // Revokes the refresh token in the background, clears the local session without an event and every
    // preference of the account and its profiles but their locks and PINs, which are kept for the
    // account's next sign-in, and starts the database clean-up; completes after the local clear and never
    // fails on the network.
    QCoro::Task<> logout();
    // Ends with the clean-up the last sign-out started: false when the account's local data could not
    // all be removed.
    QCoro::Task<bool> logoutCleanupSucceeded();
    // Signs every device out; on failure the session stays and the mapped error is thrown.
    QCoro::Task<> logoutAll();
    // Deletes the account, then signs out as `logout` does and forgets its profiles' locks and PINs;
    // throws the mapped error only when the backend did not delete it.
    QCoro::Task<> deleteAccount();
    // Clears the tokens, the stored user and the profile choice, and emits `signedOut` when there was a
    // session.
    QCoro::Task<> clearLocalSession(QString reason) override;
    // Removes the local profiles of every other account; logs and swallows every failure.
    QCoro::Task<> removeOtherAccountsData(QString accountId);
    // After this no session event is emitted.
    void dispose() { m_disposed = true; }

Q_SIGNALS:
    void sessionEvent(AuthSessionEvent event);

private:
    QCoro::Task<AuthSession> signInWithPassword(QString path, QString email, QString password);
    QCoro::Task<> startSession(AuthSession session);
    void saveUser(const User &user);
    QCoro::Task<> clearLocalAuthDataOnly(bool notify, QString reason);
    // Files the locks and PINs of the signed-in account's profiles away before its data goes.
    QCoro::Task<> keepProfileProtections();
    // The pending writes, refusals, cursors and settings kept for the account, its profiles and sources.
    void removeAccountPreferences();
    QCoro::Task<> waitForPendingLogoutCleanup();
    QCoro::Task<> revokeRefreshTokenBestEffort(QString refreshToken);
    QCoro::Task<> clearDatabaseAfterLogout(SharedOutcome<bool> done);
    // Sends an account request and maps its HTTP failure; other failures pass unchanged.
    QCoro::Task<HttpResponse> sendMapped(HttpRequest request);
    HttpRequest withBearer(HttpRequest request) const;
    DesktopGoogleOAuthService &desktopGoogle();

    HttpClient &m_backendClient;
    PreferencesStore &m_preferences;
    SecureStore &m_secureStore;
    AuthServices m_services;
    ParentalProtectionsKeeper m_protections;
    std::optional<QString> m_accessToken;
    std::optional<QString> m_refreshToken;
    std::unique_ptr<DesktopGoogleOAuthService> m_desktopGoogle;
    std::unique_ptr<LocalAccountDataPurge> m_purge;
    std::optional<SharedOutcome<bool>> m_pendingLogoutCleanup;
    std::optional<SharedOutcome<bool>> m_lastLogoutCleanup;
    bool m_disposed = false;
};
