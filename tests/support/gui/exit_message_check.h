#pragma once

// Whether the press-again-to-exit message tells the truth: after a first Back showed it, a second Back
// quits while the message is on screen, and starts the count again once it is gone.
#include "gui/gui_window.h"

#include <gtest/gtest.h>

#include <functional>

namespace gui {

// Waits past the exit window of the first Back, then sends Back with no turn of the event loop between
// what the screen shows and the key. The window closes (the caller stops the player) or the message
// shows again, as the screen said.
::testing::AssertionResult secondBackAgreesWithTheMessage(GuiWindow &window, const std::function<bool()> &messageShows);

} // namespace gui
