#pragma once

// Where the TMDB client sends its requests and builds its image addresses, and the key it signs them
// with. The build settings give them (the development backend's stand-in by default), unless a test
// pointed the configuration at its own.
#include <QString>

struct TmdbEndpoints {
    // Absolute, ending in "/3".
    QString apiBaseUrl;
    // Absolute, ending in "/t/p".
    QString imageBaseUrl;
    // Empty: requests carry no "api_key".
    QString apiKey;

    static TmdbEndpoints fromBuild();
};
