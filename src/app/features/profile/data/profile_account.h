#pragma once

// What the profile store needs of the signed-in account: whether a session is held, its access token
// read at the moment of each call, and the stored user (restored from the backend when it is missing).
#include "core/models/user.h"

#include <QCoro/QCoroTask>

#include <optional>

class ProfileAccount {
public:
    virtual ~ProfileAccount() = default;

    // Signed in: an access token is held, whatever its validity.
    virtual bool isAuthenticated() const = 0;
    virtual std::optional<QString> accessToken() const = 0;
    virtual std::optional<User> getCurrentUser() const = 0;
    virtual QCoro::Task<std::optional<User>> restoreCurrentUserFromBackend() = 0;
};
