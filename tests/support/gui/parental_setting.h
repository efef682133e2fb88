#pragma once

// The active profile's parental control as its settings screen sets it, for GUI tests that check a
// lock through the real setting: the scope's flag, the dedicated parental PIN, and the refresh the
// screen makes after a change.
#include "core/settings/parental_control_settings_service.h"

#include <QString>

namespace gui {

void setParentalLock(ParentalControlScope scope, bool locked, const QString &pin);

} // namespace gui
