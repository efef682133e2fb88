#include "features/auth/data/auth_repository.h"

#include "core/services/diagnostics_service.h"

namespace {
const QString kCategory = QStringLiteral("GENERAL");
const QString kAccessTokenKey = QStringLiteral("access_token");
const QString kRefreshTokenKey = QStringLiteral("refresh_token");
const QString kUserIdKey = QStringLiteral("user_id");
const QString kUserEmailKey = QStringLiteral("user_email");

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

AuthRepository::AuthRepository(HttpClient &backendClient, PreferencesStore &preferences, SecureStore &secureStore,
                               QObject *parent)
    : QObject(parent)
    , m_backendClient(backendClient)
    , m_preferences(preferences)
    , m_secureStore(secureStore)
{
}

QCoro::Task<> AuthRepository::initTokens()
{
    m_accessToken = co_await m_secureStore.read(kAccessTokenKey);
    m_refreshToken = co_await m_secureStore.read(kRefreshTokenKey);

    const std::optional<QString> plainAccess = m_preferences.getString(kAccessTokenKey);
    const std::optional<QString> plainRefresh = m_preferences.getString(kRefreshTokenKey);
    if (plainAccess && !m_accessToken) {
        diagnostics().info(kCategory, QStringLiteral("[AUTH] moving tokens from preferences to the secure store"));
        co_await saveTokens(*plainAccess, plainRefresh.value_or(QString()));
    } else if (m_accessToken) {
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
    m_preferences.remove(kAccessTokenKey);
    m_preferences.remove(kRefreshTokenKey);
}

QCoro::Task<> AuthRepository::clearLocalSession(QString reason)
{
    diagnostics().info(kCategory, QStringLiteral("[AUTH] clearLocalSession reason=%1").arg(reason));
    co_await clearLocalAuthDataOnly(true, reason);
}

QCoro::Task<> AuthRepository::clearLocalAuthDataOnly(bool notify, QString reason)
{
    const bool hadSession = m_accessToken || m_refreshToken || m_preferences.containsKey(kUserIdKey) ||
                            m_preferences.containsKey(kUserEmailKey);
    m_accessToken.reset();
    m_refreshToken.reset();
    co_await m_secureStore.remove(kAccessTokenKey);
    co_await m_secureStore.remove(kRefreshTokenKey);
    for (const QString &key : localSessionPreferenceKeys())
        m_preferences.remove(key);
    diagnostics().info(kCategory,
                       QStringLiteral("[AUTH] local auth data cleared reason=%1 hadSession=%2 notifyListeners=%3")
                           .arg(reason, boolText(hadSession), boolText(notify)));
    if (notify && hadSession && !m_disposed)
        Q_EMIT sessionEvent(AuthSessionEvent::signedOut);
}
