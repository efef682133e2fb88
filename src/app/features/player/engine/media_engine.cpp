#include "features/player/engine/media_engine.h"

#include <mpv/client.h>

#include <stdexcept>
#include <string>

namespace {
// The render API and node-array options we rely on exist from this client API version on.
constexpr unsigned long kRequiredApiVersion = MPV_MAKE_VERSION(2, 0);
} // namespace

void MediaEngine::ensureInitialized()
{
    static bool initialized = false;
    if (initialized)
        return;
    if (mpv_client_api_version() < kRequiredApiVersion)
        throw std::runtime_error("libmpv client API " + std::to_string(mpv_client_api_version() >> 16) +
                                 " is older than required");
    mpv_handle *probe = mpv_create();
    if (!probe)
        throw std::runtime_error("libmpv could not create a player");
    mpv_terminate_destroy(probe);
    initialized = true;
}
