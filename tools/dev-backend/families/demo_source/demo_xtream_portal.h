#pragma once

// The demo source as an Xtream portal of its own: "/player_api.php" with its account, live channels
// with catch-up, films, a series with a season, the guide at "/xmltv.php", and the stream addresses,
// which lead to the demo clips. A new user adds it as an Xtream source with the user name and password
// that the backend prints at start.
#include "server/api_router.h"
#include "server/backend_context.h"

namespace DemoXtreamPortal {

// Catch-up days offered on every live channel.
inline constexpr int kArchiveDays = 3;

void install(ApiRouter &router, const BackendContext &context);

} // namespace DemoXtreamPortal
