#pragma once

// The state holder of the sign-in state: it owns the AuthState, runs every account action of the views
// through the account repository, and turns a session that the backend refused into "signed out". No
// operation throws to its caller: failures become the error state or a false result.
#include "features/auth/data/auth_repository.h"
#include "features/auth/domain/auth_state.h"
#include "l10n/app_localizations.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AuthNotifier final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through ProviderHandle { provider: \"auth\" }")
    // "initial", "loading", "authenticated", "unauthenticated" or "error".
    Q_PROPERTY(QString kind READ kindName NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY stateChanged)
    // Changes with every announced state, so views can react to a new error with the same text.
    Q_PROPERTY(quint64 stateIdentity READ stateIdentity NOTIFY stateChanged)
    // While the account deletion runs the user stays signed in; a failed one leaves its message here.
    Q_PROPERTY(bool deletingAccount READ isDeletingAccount NOTIFY accountDeletionChanged)
    Q_PROPERTY(QString accountDeletionError READ accountDeletionError NOTIFY accountDeletionChanged)

public:
    // Stops the account's periodic sync at sign-out; none until the sync manager exists.
    using StopCloudSync = std::function<void()>;

    // Starts the start-up check at once. `preferences` gives the app language of failure texts.
    AuthNotifier(AuthRepository &repository, const PreferencesStore *preferences, StopCloudSync stopCloudSync = {},
                 QObject *parent = nullptr);

    const AuthState &state() const { return m_state; }

    QCoro::Task<> login(QString email, QString password);
    QCoro::Task<> registerAccount(QString email, QString password);
    QCoro::Task<> loginWithGoogleDesktop();
    QCoro::Task<> completeDeviceLogin(QJsonObject session);
    // A quiet attempt: never loading, never an error.
    QCoro::Task<> resumePendingGoogleDesktopLogin();
    // Always ends signed out.
    QCoro::Task<> logout();
    // True and signed out on success; false with the state unchanged on failure.
    QCoro::Task<bool> logoutAllDevices();
    // True and signed out once the backend deleted the account; false on failure, still signed in
    // with the session kept, and the reason in `accountDeletionError`.
    QCoro::Task<bool> deleteAccount();
    Q_INVOKABLE void resetError();

    // What the views start; each runs the operation of the same name.
    Q_INVOKABLE void submitLogin(const QString &email, const QString &password);
    Q_INVOKABLE void submitRegistration(const QString &email, const QString &password);
    Q_INVOKABLE void startGoogleSignIn();
    // Signs out, then says in a snack bar whether the account's local data went with the session.
    Q_INVOKABLE void signOut();

    QString kindName() const;
    bool isLoading() const { return m_state.kind() == AuthState::Kind::loading; }
    bool isSignedIn() const { return m_state.isAuthenticated(); }
    QString errorMessage() const { return m_state.message(); }
    QString userEmail() const { return m_state.user() ? m_state.user()->email : QString(); }
    quint64 stateIdentity() const { return m_state.identity(); }
    bool isDeletingAccount() const { return m_deletingAccount; }
    QString accountDeletionError() const { return m_accountDeletionError; }

signals:
    void stateChanged();
    void accountDeletionChanged();

private:
    enum class SignIn { password, registration, google, device };

    QCoro::Task<> checkAuthStatus();
    // False when the local session could not be cleared completely; ends signed out either way.
    QCoro::Task<bool> endSession();
    QCoro::Task<> signOutAndReport();
    QCoro::Task<> signIn(SignIn kind, QString email, QString password, QJsonObject session);
    void handleAuthResult(const AuthSession &session);
    void setState(AuthState state);
    void setAccountDeletion(bool running, const QString &error);
    void stopCloudSyncOnSignOut();
    AppLocalizations texts() const;

    AuthRepository &m_repository;
    const PreferencesStore *m_preferences;
    StopCloudSync m_stopCloudSync;
    AuthState m_state = AuthState::initial();
    bool m_deletingAccount = false;
    QString m_accountDeletionError;
    // How many sign-outs or deletions the user started are running; shared with their guards, which may
    // outlive this object.
    std::shared_ptr<int> m_sessionsEnding = std::make_shared<int>(0);
};
