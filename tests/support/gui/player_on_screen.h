#pragma once

// The player as a GUI test sees it: the state of its screen while it is open, whether it plays, and a
// film of the entered profile's source for it to open.
#include "core/models/channel.h"
#include "gui/gui_window.h"

#include <chrono>

class EnginePlayerScreenState;

namespace gui {

// Null while no player is open.
EnginePlayerScreenState *playerScreenState(const GuiWindow &window);
// The open player plays past `beyond` within `timeout`.
bool playerPlaysBeyond(GuiWindow &window, std::chrono::milliseconds beyond, std::chrono::milliseconds timeout);
// Back closes the open player, with as many presses as a user needs: one over hidden controls, two over
// controls that stay shown (paused).
bool leavePlayerWithBack(GuiWindow &window);
// A film of the active profile's first source in the group "Films", playing `url`, as the catalogue lists it.
Channel storedFilm(const QString &name, const QString &url);

} // namespace gui
