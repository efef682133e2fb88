/*
 * Answers the backend and TMDB settings from two layers: a value set at run time through the two
 * override functions, else the constant built in. Each override sits in a function-local static
 * optional, so it is shared by the whole process and stays until another replaces it. Nothing is
 * cached: every read combines the layers anew, and all three time-outs come from one feature flag.
 */
#include "core/config/api_config.h"

#include "build_settings.h"
#include "core/config/feature_flags.h"

#include <optional>

namespace {
// A key is the five-letter prefix followed by 64 hexadecimal digits.
constexpr int kShortestRefusedKeyLength = 68;

std::optional<QString> &baseUrlOverride()
{
    static std::optional<QString> value;
    return value;
}

std::optional<QString> &apiKeyOverride()
{
    static std::optional<QString> value;
    return value;
}

std::optional<QString> &tmdbApiBaseOverride()
{
    static std::optional<QString> value;
    return value;
}

std::optional<QString> &tmdbImageBaseOverride()
{
    static std::optional<QString> value;
    return value;
}
} // namespace

QUrl ApiConfig::baseUrl()
{
    return QUrl(baseUrlOverride().value_or(QString::fromUtf8(BuildSettings::kApiBaseUrl)));
}

QString ApiConfig::apiKey()
{
    // An override counts as set even when it is empty, so overriding with a blank key makes this
    // throw although a key was built in. Trimming comes before the test so that a key of white
    // space alone is also refused.
    const QString key = apiKeyOverride().value_or(QString::fromUtf8(BuildSettings::kApiKey)).trimmed();
    if (key.isEmpty())
        throw ApiKeyMissingException(QStringLiteral(
            "API_KEY not configured. Pass it at build time with -DORVIK_API_KEY=<key>, or put it in a CMake "
            "initial-cache file given with -C <file>."));
    return key;
}

bool ApiConfig::isValidKeyFormat(const QString &key)
{
    const QString trimmed = key.trimmed();
    // With the five-letter prefix, 5 + 64 = 69 characters pass and 68 do not.
    return trimmed.startsWith(QString::fromUtf8(BuildSettings::kApiKeyPrefix)) &&
           trimmed.size() > kShortestRefusedKeyLength;
}

std::chrono::milliseconds ApiConfig::connectTimeout()
{
    return std::chrono::milliseconds(FeatureFlags::apiConnectTimeoutMs());
}

std::chrono::milliseconds ApiConfig::receiveTimeout()
{
    // Follows the connect flag, as sendTimeout() does: changing that flag moves all three
    // time-outs.
    return connectTimeout();
}

std::chrono::milliseconds ApiConfig::sendTimeout()
{
    return connectTimeout();
}

QString ApiConfig::tmdbApiBaseUrl()
{
    return tmdbApiBaseOverride().value_or(QString::fromUtf8(BuildSettings::kTmdbApiBaseUrl));
}

QString ApiConfig::tmdbImageBaseUrl()
{
    return tmdbImageBaseOverride().value_or(QString::fromUtf8(BuildSettings::kTmdbImageBaseUrl));
}

void ApiConfig::overrideForTesting(const QString &baseUrl, const QString &apiKey)
{
    baseUrlOverride() = baseUrl;
    apiKeyOverride() = apiKey;
}

void ApiConfig::overrideTmdbForTesting(const QString &apiBaseUrl, const QString &imageBaseUrl)
{
    tmdbApiBaseOverride() = apiBaseUrl;
    tmdbImageBaseOverride() = imageBaseUrl;
}
