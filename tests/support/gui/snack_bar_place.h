#pragma once

// Where the snack bars that show stand: at the bottom of their page, or at its top while a bar at the
// bottom would hide the focused control; never over that control.
#include "gui/gui_window.h"

#include <gtest/gtest.h>

namespace gui {

// Fails when no bar shows, or when one covers the focus or stands elsewhere than the rule says.
::testing::AssertionResult snackBarsLeaveTheFocusClear(GuiWindow &window);

} // namespace gui
