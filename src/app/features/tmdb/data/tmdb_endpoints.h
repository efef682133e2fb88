#pragma once

// Where the TMDB client sends its requests and builds its image addresses, and the key it signs them
// with. The build settings give them (the development backend's stand-in by default); a window test
// points them at the backend it started.
#include <QString>

#include <optional>

struct TmdbEndpoints {
    // Absolute, ending in "/3".
    QString apiBaseUrl;
    // Absolute, ending in "/t/p".
    QString imageBaseUrl;
    // Empty: requests carry no "api_key".
    QString apiKey;

    static TmdbEndpoints fromBuild();
    // The test's addresses while one is set, else those of the build.
    static TmdbEndpoints configured();
    // Set before the TMDB client is created; none goes back to the build's addresses.
    static void overrideForTesting(std::optional<TmdbEndpoints> endpoints);
};
