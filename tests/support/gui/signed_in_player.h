#pragma once

// The real player in a GUI test, past the account screens: started against a development backend on
// the test's fresh home, the first-launch tutorial skipped and the demo account signed in, so the test
// begins where a signed-in user does.
#include "dev_backend_process.h"
#include "gui/gui_window.h"

namespace gui {

// False (with the reason in the test log) when the player did not reach the signed-in branch.
bool startSignedIn(GuiWindow &window, const DevBackendProcess &backend);

} // namespace gui
