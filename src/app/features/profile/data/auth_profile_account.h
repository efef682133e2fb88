#pragma once

// The account as the profile store sees it, over the account repository and the stored user.
#include "features/profile/data/profile_account.h"

class AuthRepository;
class PreferencesStore;

class AuthProfileAccount final : public ProfileAccount {
public:
    AuthProfileAccount(AuthRepository &auth, PreferencesStore &preferences);

    bool isAuthenticated() const override;
    std::optional<QString> accessToken() const override;
    std::optional<User> getCurrentUser() const override;
    QCoro::Task<std::optional<User>> restoreCurrentUserFromBackend() override;

private:
    AuthRepository &m_auth;
    PreferencesStore &m_preferences;
};
