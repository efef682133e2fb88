#pragma once

// The real player in a GUI test, past the account screens: started against a development backend on
// the test's fresh home, the first-launch tutorial skipped and the demo account signed in, so the test
// begins where a signed-in user does.
#include "dev_backend_process.h"
#include "gui/gui_window.h"

namespace gui {

// False (with the reason in the test log) when the player did not reach the signed-in branch. A profile
// is created and made active as the profile chooser does, and the demo source is added to it behind
// the scenes, so the test starts past the source gate.
bool startSignedIn(GuiWindow &window, const DevBackendProcess &backend);
// The same without a source: the source gate shows the add-source screen in its onboarding form.
bool startSignedInWithoutSources(GuiWindow &window, const DevBackendProcess &backend);
// The address of the backend's demo M3U playlist.
QString demoPlaylistUrl(const DevBackendProcess &backend);

} // namespace gui
