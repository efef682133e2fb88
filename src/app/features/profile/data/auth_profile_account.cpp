#include "features/profile/data/auth_profile_account.h"

#include "core/storage/preferences_store.h"
#include "features/auth/data/auth_repository.h"

AuthProfileAccount::AuthProfileAccount(AuthRepository &auth, PreferencesStore &preferences)
    : m_auth(auth)
    , m_preferences(preferences)
{
}

bool AuthProfileAccount::isAuthenticated() const
{
    return m_auth.isAuthenticated();
}

std::optional<QString> AuthProfileAccount::accessToken() const
{
    return m_auth.accessToken();
}

// The user the sign-in stored: none without an id or an e-mail; a creation time that is missing or
// unreadable reads as now.
std::optional<User> AuthProfileAccount::getCurrentUser() const
{
    const auto id = m_preferences.getString(QStringLiteral("user_id"));
    const auto email = m_preferences.getString(QStringLiteral("user_email"));
    if (!id || id->isEmpty() || !email || email->isEmpty())
        return std::nullopt;
    QDateTime createdAt = QDateTime::fromString(m_preferences.getString(QStringLiteral("user_created_at")).value_or(QString()),
                                                Qt::ISODateWithMs);
    if (!createdAt.isValid())
        createdAt = QDateTime::currentDateTimeUtc();
    return User{*id, *email, createdAt};
}

QCoro::Task<std::optional<User>> AuthProfileAccount::restoreCurrentUserFromBackend()
{
    co_return std::nullopt;
}
