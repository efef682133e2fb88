/*
 * Turns setting texts into typed flag values. The numeric and boolean getters hand a build-time
 * text, a remote key and a fallback to intFlag() or boolFlag(), which ask RemoteConfigService only
 * when the text does not parse. runtimePlayerConfig() gathers the player's values into one object,
 * whose conversion methods change the unit and apply limits of their own.
 */
#include "core/config/feature_flags.h"

#include "build_settings.h"
#include "core/config/remote_config_service.h"

#include <cmath>
#include <optional>

namespace {

constexpr int kApiTimeoutFallbackMs = 30000;
constexpr int kApiTimeoutMinMs = 1000;
constexpr int kApiTimeoutMaxMs = 60000;
constexpr int kPlayerTimeoutFallbackMs = 60000;
constexpr int kPlayerTimeoutMinMs = 1000;
constexpr int kPlayerTimeoutMaxMs = 300000;
constexpr int kPlayerBufferFallbackMs = 60000;
constexpr int kPlayerBufferMinMs = 5000;
constexpr int kPlayerBufferMaxMs = 300000;

constexpr int kPlayerSecondsMin = 5;
constexpr int kPlayerSecondsMax = 300;
constexpr int kReadTimeoutMinMs = 1000;
constexpr int kReadTimeoutMaxMs = 300000;

// Empty text, "30s", "1.5" and numbers beyond 64 bits give no value, which callers treat as "not
// overridden". Base 10 is fixed, so "010" is ten.
std::optional<qint64> tryParseInt(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// " TRUE " is accepted, but "1" and "yes" are not: they count as no override.
std::optional<bool> tryParseBool(const QString &text)
{
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    return std::nullopt;
}

QString setting(const char *text)
{
    return QString::fromUtf8(text);
}

int roundedSeconds(int milliseconds)
{
    // Dividing by 1000.0 keeps the fraction for the rounding: 1499 gives 1 and 1500 gives 2.
    return static_cast<int>(std::round(milliseconds / 1000.0));
}

} // namespace

int RuntimePlayerConfig::connectTimeoutSeconds() const
{
    // The constructor takes any numbers, so the limits are applied here: 1000 ms rounds to 1
    // second and is raised to 5.
    return std::clamp(roundedSeconds(m_connectTimeoutMs), kPlayerSecondsMin, kPlayerSecondsMax);
}

qint64 RuntimePlayerConfig::readTimeoutMicroseconds() const
{
    // Limited before the conversion, so the result lies between 1,000,000 and 300,000,000.
    const qint64 milliseconds = std::clamp(m_readTimeoutMs, kReadTimeoutMinMs, kReadTimeoutMaxMs);
    return milliseconds * 1000;
}

int RuntimePlayerConfig::bufferSeconds() const
{
    return std::clamp(roundedSeconds(m_bufferMs), kPlayerSecondsMin, kPlayerSecondsMax);
}

int FeatureFlags::intFlag(const QString &overrideText, const QString &remoteKey, int fallback, int low, int high)
{
    // Clamped as a 64-bit number before the narrowing to int: an override of 5000000000 with a
    // high limit of 60000 gives 60000, where casting first would lose the high bits.
    if (const std::optional<qint64> value = tryParseInt(overrideText))
        return static_cast<int>(std::clamp<qint64>(*value, low, high));
    return static_cast<int>(RemoteConfigService::instance().getInt(remoteKey, fallback));
}

bool FeatureFlags::boolFlag(const QString &overrideText, const QString &remoteKey, bool fallback)
{
    if (const std::optional<bool> value = tryParseBool(overrideText))
        return *value;
    return RemoteConfigService::instance().getBool(remoteKey, fallback);
}

int FeatureFlags::apiConnectTimeoutMs()
{
    return intFlag(setting(BuildSettings::FlagOverrides::kApiConnectTimeoutMs), QStringLiteral("api_connect_timeout_ms"),
                   kApiTimeoutFallbackMs, kApiTimeoutMinMs, kApiTimeoutMaxMs);
}

int FeatureFlags::playerConnectTimeoutMs()
{
    return intFlag(setting(BuildSettings::FlagOverrides::kPlayerConnectTimeoutMs),
                   QStringLiteral("player_connect_timeout_ms"), kPlayerTimeoutFallbackMs, kPlayerTimeoutMinMs,
                   kPlayerTimeoutMaxMs);
}

int FeatureFlags::playerBufferMs()
{
    return intFlag(setting(BuildSettings::FlagOverrides::kPlayerBufferMs), QStringLiteral("player_buffer_ms"),
                   kPlayerBufferFallbackMs, kPlayerBufferMinMs, kPlayerBufferMaxMs);
}

int FeatureFlags::playerPipelineRolloutPercent()
{
    return intFlag(setting(BuildSettings::FlagOverrides::kPlayerPipelineRolloutPercent),
                   QStringLiteral("player_pipeline_rollout_percent"), 0, 0, 100);
}

bool FeatureFlags::playerForceCompatibilityMode()
{
    return boolFlag(setting(BuildSettings::FlagOverrides::kPlayerForceCompatibilityMode),
                    QStringLiteral("player_force_compatibility_mode"), false);
}

bool FeatureFlags::catalogV2VodEnabled()
{
    // On by default: turning it off takes an explicit "false" from the override or the remote
    // value.
    return boolFlag(setting(BuildSettings::FlagOverrides::kCatalogV2VodEnabled),
                    QStringLiteral("catalog_v2_vod_enabled"), true);
}

QString FeatureFlags::playerAfrBlacklistModelsRaw()
{
    // Any text that is not blank wins as it stands, since there is no parsing that could reject
    // it.
    const QString overrideText = setting(BuildSettings::FlagOverrides::kPlayerAfrBlacklistModels).trimmed();
    if (!overrideText.isEmpty())
        return overrideText;
    return RemoteConfigService::instance().getString(QStringLiteral("player_afr_blacklist_models"));
}

RuntimePlayerConfig FeatureFlags::runtimePlayerConfig()
{
    // One flag serves as both the connect and the read time-out. At the fallback of 60000 the
    // object answers 60 seconds for the first and 60,000,000 microseconds for the second.
    const int connectTimeout = playerConnectTimeoutMs();
    return RuntimePlayerConfig(connectTimeout, connectTimeout, playerBufferMs());
}
