#pragma once

// A change of a profile's name, avatar or PIN as the edit forms ask for it; an absent field is not
// changed, and `clearPin` removes the PIN whatever `pin` holds.
#include <QString>

#include <optional>

struct ProfileEdit {
    std::optional<QString> name;
    std::optional<QString> avatar;
    std::optional<QString> pin;
    bool clearPin = false;
};
