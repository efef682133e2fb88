#pragma once

// The fixed option sets of the provider clients.
#include "core/network/http_client.h"

#include <chrono>

// The client that downloads M3U files and guides.
inline HttpClientOptions buildPlaylistHttpOptions()
{
    using namespace std::chrono_literals;
    HttpClientOptions options;
    options.connectTimeout = 30s;
    options.receiveTimeout = 30s;
    options.sendTimeout = 60s;
    options.maxRedirects = 5;
    return options;
}

// The TMDB client keeps the client's default redirect policy.
inline HttpClientOptions buildTmdbHttpOptions()
{
    using namespace std::chrono_literals;
    HttpClientOptions options;
    options.connectTimeout = 10s;
    options.receiveTimeout = 15s;
    options.sendTimeout = 15s;
    return options;
}
