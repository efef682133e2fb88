#pragma once

// The account as the profile store sees it: the account repository.
#include "features/profile/data/profile_account.h"

class AuthRepository;

class AuthProfileAccount final : public ProfileAccount {
public:
    explicit AuthProfileAccount(AuthRepository &auth);

    bool isAuthenticated() const override;
    std::optional<QString> accessToken() const override;
    std::optional<User> getCurrentUser() const override;
    QCoro::Task<std::optional<User>> restoreCurrentUserFromBackend() override;

private:
    AuthRepository &m_auth;
};
