#pragma once

// The bottom bar of a narrow window floats over the page: a control the keys move to stands whole
// above it.
#include "gui/gui_window.h"

#include <gtest/gtest.h>

namespace gui {

// Fails when nothing has the focus, when the bar does not show, or when the focused control reaches
// under it.
::testing::AssertionResult focusStandsClearOfTheBottomBar(GuiWindow &window);

} // namespace gui
