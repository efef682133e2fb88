/*
 * Turns the stored time-out preferences into one bounded number of milliseconds. playbackConfig
 * loads the stored keys into a map, takes the one field that fields() offers and lets resolveValue
 * choose a value from the map. Stored values and the flag's default alike pass through sanitize.
 * Nothing is cached here, so each call works from the preferences as they stand.
 */
#include "features/player/domain/playback_timeout_settings_policy.h"

#include "core/storage/preferences_store.h"

#include <algorithm>

namespace {

const QString kConnectKey = QStringLiteral("player_connect_timeout_ms");
const QString kReadKey = QStringLiteral("player_read_timeout_ms");
const QString kNetworkKey = QStringLiteral("player_network_timeout_ms");
constexpr int kNetworkDefaultMs = 15000;

// Network and read name each other, but resolveValue follows this link once, so the pair cannot
// loop. Connect has no substitute.
std::optional<QString> fallbackKey(TimeoutSettingKind kind)
{
    switch (kind) {
    case TimeoutSettingKind::network:
        return kReadKey;
    case TimeoutSettingKind::read:
        return kNetworkKey;
    case TimeoutSettingKind::connect:
        break;
    }
    return std::nullopt;
}

// A missing key, a key without a value and a value of zero or less all count as not stored, which
// lets the search go on.
std::optional<qint64> positive(const std::map<QString, std::optional<qint64>> &stored, const QString &key)
{
    const auto it = stored.find(key);
    if (it == stored.end() || !it->second || *it->second <= 0)
        return std::nullopt;
    return it->second;
}

} // namespace

QList<TimeoutSettingField> PlaybackTimeoutSettingsPolicy::fields()
{
    // Bounding the default here lets resolveValue return defaultMs as it is.
    const int playbackDefault = sanitize(FeatureFlags::playerConnectTimeoutMs(), kNetworkDefaultMs);
    return {{TimeoutSettingKind::network, kNetworkKey, playbackDefault}};
}

QStringList PlaybackTimeoutSettingsPolicy::storedKeys()
{
    return {kConnectKey, kReadKey, kNetworkKey};
}

int PlaybackTimeoutSettingsPolicy::resolveValue(const TimeoutSettingField &field,
                                                const std::map<QString, std::optional<qint64>> &stored)
{
    // A positive own value wins even when out of bounds: 500 becomes 1000 and the fallback key is
    // not consulted.
    if (const auto own = positive(stored, field.key))
        return sanitize(*own, field.defaultMs);
    const std::optional<QString> fallback = fallbackKey(field.kind);
    if (!fallback)
        return field.defaultMs;
    if (const auto other = positive(stored, *fallback))
        return sanitize(*other, field.defaultMs);
    return field.defaultMs;
}

int PlaybackTimeoutSettingsPolicy::sanitize(qint64 value, int fallback)
{
    if (value <= 0)
        return fallback;
    // Clamping in 64 bits before narrowing keeps a huge value from wrapping: 5000000000 gives
    // 120000.
    return int(std::clamp<qint64>(value, kMinMs, kMaxMs));
}

RuntimePlayerConfig PlaybackTimeoutSettingsPolicy::playbackConfig(const PreferencesStore *preferences)
{
    const RuntimePlayerConfig flags = FeatureFlags::runtimePlayerConfig();
    if (!preferences)
        return flags;
    std::map<QString, std::optional<qint64>> stored;
    for (const QString &key : storedKeys())
        stored[key] = preferences->getInt(key);
    const TimeoutSettingField network = fields().constFirst();
    const int timeoutMs = resolveValue(network, stored);
    return RuntimePlayerConfig(timeoutMs, timeoutMs, flags.bufferMs());
}
