#pragma once

// The backend's address, API key and time-outs.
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

    // The raw settings, replaceable in tests.
    static void overrideForTesting(const QString &baseUrl, const QString &apiKey);
};
