/*
 * Forwards each ProfileAccount call unchanged to the AuthRepository and keeps no copy of its
 * answers.
 */
#include "features/profile/data/auth_profile_account.h"

#include "features/auth/data/auth_repository.h"

// Holds a plain reference, so the repository must outlive this object and any restore still
// running.
AuthProfileAccount::AuthProfileAccount(AuthRepository &auth) : m_auth(auth) {}

bool AuthProfileAccount::isAuthenticated() const
{
    return m_auth.isAuthenticated();
}

std::optional<QString> AuthProfileAccount::accessToken() const
{
    return m_auth.accessToken();
}

std::optional<User> AuthProfileAccount::getCurrentUser() const
{
    return m_auth.getCurrentUser();
}

QCoro::Task<std::optional<User>> AuthProfileAccount::restoreCurrentUserFromBackend()
{
    co_return co_await m_auth.restoreCurrentUserFromBackend();
}
