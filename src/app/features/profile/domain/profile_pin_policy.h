#pragma once

// The one rule for a PIN typed on a profile form: empty (no PIN, or the stored one kept) or four to six
// ASCII digits. It never looks at a stored PIN: only the PIN checker compares one.
#include <QString>

// `pin` is already trimmed by the caller.
bool isValidProfilePin(const QString &pin);
