#pragma once

// The real player in a GUI test, past the account screens: started against a development backend on
// the test's fresh home, the first-launch tutorial skipped and the demo account signed in, so the test
// begins where a signed-in user does, at the profile selector; `enterProfile` goes on past it.
#include "dev_backend_process.h"
#include "gui/gui_window.h"

namespace gui {

// False (with the reason in the test log) when the player did not reach the signed-in branch.
bool startSignedIn(GuiWindow &window, const DevBackendProcess &backend);
// Creates a profile of that name for the signed-in account and enters it, as the selector would: the
// rest of the gate chain shows then.
bool enterProfile(GuiWindow &window, const QString &name = QStringLiteral("Demo"));
// Both of the above: the test begins inside the profile session.
bool startInProfile(GuiWindow &window, const DevBackendProcess &backend);

} // namespace gui
