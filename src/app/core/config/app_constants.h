#pragma once

#include <QString>

class AppConstants {
public:
    // The TMDB key built into the application, or the empty text.
    static QString tmdbApiKey();
    static QString updateManifestUrl();
    static QString defaultUserAgent();
};
