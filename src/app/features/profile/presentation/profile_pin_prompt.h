#pragma once

// Asks the user for a PIN that the caller knows and tells whether it was typed correctly; a dismissed
// prompt answers false. The PIN itself never leaves C++.
#include "features/profile/domain/pin_owner.h"

#include <QString>

#include <QCoro/QCoroTask>

class ProfilePinPrompt {
public:
    virtual ~ProfilePinPrompt() = default;

    // Only for a non-empty expected PIN, the PIN `owner` names.
    virtual QCoro::Task<bool> showProfilePinDialog(PinOwner owner, QString expectedPin, QString message, QString title) = 0;
};
