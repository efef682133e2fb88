#pragma once

// The player time-outs the settings offer, and how a stored value becomes the one shown and used: its
// own key first, then the key of the kind it falls back to, then the field's default, within bounds.
#include "core/config/feature_flags.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>

enum class TimeoutSettingKind { connect, read, network };

struct TimeoutSettingField {
    TimeoutSettingKind kind;
    QString key;
    int defaultMs;
};

class PreferencesStore;

class PlaybackTimeoutSettingsPolicy {
public:
    static constexpr int kMinMs = 1000;
    static constexpr int kMaxMs = 120000;

    PlaybackTimeoutSettingsPolicy() = delete;

    // The fields the player page offers: the network time-out only, whose default is the time-out
    // playback uses while none is stored.
    static QList<TimeoutSettingField> fields();
    // "player_connect_timeout_ms", "player_read_timeout_ms", "player_network_timeout_ms".
    static QStringList storedKeys();

    // `stored` maps each key of storedKeys() to its stored integer, when there is one.
    static int resolveValue(const TimeoutSettingField &field, const std::map<QString, std::optional<qint64>> &stored);
    static int sanitize(qint64 value, int fallback);

    // What playback uses: the network time-out of the settings for connecting and reading, the buffer of
    // the feature flags.
    static RuntimePlayerConfig playbackConfig(const PreferencesStore *preferences);
};
