#pragma once

// The one rule for a PIN typed on a profile form: empty (no PIN), the profile's current PIN kept as it
// is, or four to six ASCII digits.
#include <QString>

#include <optional>

// `pin` is already trimmed by the caller.
bool isValidProfilePin(const QString &pin, const std::optional<QString> &existingPin = std::nullopt);
