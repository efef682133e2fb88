#pragma once

// The backend's address, API key and time-outs, and the TMDB addresses (the development backend's
// stand-in by default, so both move together when a test points the player at its own backend).
#include "core/errors/api_key_missing_exception.h"

#include <QString>
#include <QUrl>

#include <chrono>

class ApiConfig {
public:
    static QUrl baseUrl();
    // Throws ApiKeyMissingException when no key was built in.
    static QString apiKey();
    static bool isValidKeyFormat(const QString &key);

    static std::chrono::milliseconds connectTimeout();
    static std::chrono::milliseconds receiveTimeout();
    static std::chrono::milliseconds sendTimeout();

    // Absolute, ending in "/3".
    static QString tmdbApiBaseUrl();
    // Absolute, ending in "/t/p".
    static QString tmdbImageBaseUrl();

    // The raw settings, replaceable in tests.
    static void overrideForTesting(const QString &baseUrl, const QString &apiKey);
    static void overrideTmdbForTesting(const QString &apiBaseUrl, const QString &imageBaseUrl);
};
