#pragma once

// The one owner of the backend account session: it holds the access and refresh tokens, keeps them in
// the secure store only, and announces when a stored session ends without the user asking.
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "core/storage/preferences_store.h"
#include "core/storage/secure_store.h"

#include <QObject>

enum class AuthSessionEvent {
    // A stored session was cleared because the backend refused it.
    signedOut,
};

class AuthRepository final : public QObject, public SessionTokens {
    Q_OBJECT
public:
    // `backendClient` is the shared client configured by BackendApiClient.
    AuthRepository(HttpClient &backendClient, PreferencesStore &preferences, SecureStore &secureStore,
                   QObject *parent = nullptr);

    std::optional<QString> accessToken() const override { return m_accessToken; }
    std::optional<QString> refreshToken() const override { return m_refreshToken; }
    bool isAuthenticated() const { return m_accessToken.has_value(); }

    // Loads the tokens from the secure store and moves copies that older versions left in the plain
    // preferences into it. Failures of the secure store are raised.
    QCoro::Task<> initTokens();
    // Holds both tokens in memory first, then stores them; a secure-store failure is raised after the
    // memory copy is set and leaves the plain copies in place.
    QCoro::Task<> saveTokens(QString accessToken, QString refreshToken) override;
    // Clears the tokens, the stored user and the profile choice, and emits `signedOut` when there was a
    // session.
    QCoro::Task<> clearLocalSession(QString reason) override;
    // After this no session event is emitted.
    void dispose() { m_disposed = true; }

Q_SIGNALS:
    void sessionEvent(AuthSessionEvent event);

private:
    QCoro::Task<> clearLocalAuthDataOnly(bool notify, QString reason);

    HttpClient &m_backendClient;
    PreferencesStore &m_preferences;
    SecureStore &m_secureStore;
    std::optional<QString> m_accessToken;
    std::optional<QString> m_refreshToken;
    bool m_disposed = false;
};
