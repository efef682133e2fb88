#pragma once

// What drawing a window standing still costs: it is asked to draw one frame after another, with no key
// and no change, and the instructions of all threads are counted over those frames.
#include "gui/gui_window.h"

#include <optional>

// Millions of instructions per frame over `frames` frames; none without counters or without frames.
std::optional<double> stillFrameMegaInstructions(gui::GuiWindow &window, int frames);
