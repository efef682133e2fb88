#pragma once

// The real player in a GUI test, past the account screens: started against a development backend on
// the test's fresh home, the first-launch tutorial skipped and the demo account signed in, so the test
// begins where a signed-in user does, at the profile selector; `enterProfile` goes on past it.
// `startInProfile` also adds the demo source behind the scenes, so the test begins past the source gate.
#include "dev_backend_process.h"
#include "gui/gui_window.h"

namespace gui {

// Started on a fresh home, past the first-launch tutorial: the sign-in screen shows. False (with the
// reason in the test log) when it did not.
bool startSignedOut(GuiWindow &window, const DevBackendProcess &backend);
// False (with the reason in the test log) when the player did not reach the signed-in branch.
bool startSignedIn(GuiWindow &window, const DevBackendProcess &backend);
// Creates a profile of that name for the signed-in account and enters it, as the selector would: the
// rest of the gate chain shows then.
bool enterProfile(GuiWindow &window, const QString &name = QStringLiteral("Demo"));
// Both of the above with the demo source added: the test begins in the main layout.
bool startInProfile(GuiWindow &window, const DevBackendProcess &backend);
// Both of the above without a source: the source gate shows the add-source screen in its onboarding form.
bool startInProfileWithoutSources(GuiWindow &window, const DevBackendProcess &backend);
// Past the source gate of the entered profile: when it asks for a first source, the demo source is added
// behind the scenes. Returns once the splash has opened its curtain over the main layout.
bool passSourceGate(GuiWindow &window, const DevBackendProcess &backend);
// Until the splash has lifted its curtain off the main layout, which then takes keys.
bool waitForOpenHome(GuiWindow &window);
// From home's focused tab, right along the header to the item of `destination` (a NavigationIndex
// value) and into it; false when the header has no such item.
bool pressToDestination(GuiWindow &window, int destination);
// The same to the Live TV item.
bool pressToLiveTv(GuiWindow &window);
// Back, at most four times, until home's tab has the focus (as from a page to its top-navigation item,
// then to Home); false when it did not get there.
bool backToHomeTab(GuiWindow &window);
// My space's entry `entry` ("myList", "watched", "downloads", "settings") from the home: at a tablet's
// size, Up to the profile button, OK for My space (on its first entry), Down to the entry and OK, then
// the window's own size again. "switchProfile" is the desktop profile pill's OK (from home's focused tab
// or the pill). False (with the focus in the test log) when a step did not take the focus where a
// user's key would.
inline constexpr QSize kMySpaceWindowSize{820, 1100};
// At `size`, where the home takes its phone or tablet form: Up until its profile button has the focus.
bool focusPhoneProfileButton(GuiWindow &window, QSize size);
bool openFromMySpace(GuiWindow &window, const QString &entry);
// The address of the backend's demo M3U playlist.
QString demoPlaylistUrl(const DevBackendProcess &backend);

} // namespace gui
