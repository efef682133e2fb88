#pragma once

// The fixed option sets of the provider clients.
#include <chrono>
#include <optional>

struct HttpOptions {
    std::chrono::milliseconds connectTimeout;
    std::chrono::milliseconds receiveTimeout;
    std::chrono::milliseconds sendTimeout;
    // None keeps the client's default redirect policy.
    std::optional<int> maxRedirects;
};

// The client that downloads M3U files and guides.
inline HttpOptions buildPlaylistHttpOptions()
{
    using namespace std::chrono_literals;
    return {30s, 30s, 60s, 5};
}

inline HttpOptions buildTmdbHttpOptions()
{
    using namespace std::chrono_literals;
    return {10s, 15s, 15s, std::nullopt};
}
