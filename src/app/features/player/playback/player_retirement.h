#pragma once

// Where players that their screen let go wait for the next turn of the event loop, so that the view has
// let go of the old picture before the engine goes. The ones still waiting when the application ends go
// while it ends, before the thread pool that shuts their engines down stops: an event that never comes
// would leave them and their engines behind.
#include "features/player/playback/player.h"

#include <memory>

namespace PlayerRetirement {

void deleteLater(std::unique_ptr<Player> player);

} // namespace PlayerRetirement
