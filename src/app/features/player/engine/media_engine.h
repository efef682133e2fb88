#pragma once

// The one-time check that the libmpv playback engine can be used in this process.
class MediaEngine {
public:
    // Throws std::runtime_error when libmpv is missing, too old or cannot create a player.
    static void ensureInitialized();
    static constexpr const char *kName = "libmpv";
};
