#pragma once

// The arithmetic and the keys of live zapping: where a step of the zapping list lands, under which key
// the versions of a merged channel are kept, and the preference keys of the version the user chose.
#include "core/models/aggregated_channel.h"

#include <QString>

#include <optional>

class ZapRules {
public:
    ZapRules() = delete;

    static constexpr int kCommitDelayMs = 650;
    static constexpr int kCardDurationMs = 3000;
    static constexpr int kVariantsTimeoutMs = 3000;
    static constexpr int kVariantsCacheSize = 32;

    // (base + step) modulo the length, always within the list.
    static int stepTarget(int base, int step, int length);
    // +1 for ChannelUp, -1 for ChannelDown.
    static std::optional<int> liveZapDirectionForKey(int key);

    static QString aggregatedCacheKey(const AggregatedChannel &channel, bool smartGrouping);
    // Lower-cased, runs of anything but a-z and 0-9 as one "_", trimmed of "_", "unknown" when empty, at
    // most 60 characters.
    static QString normalizePreferenceKeyPart(const QString &part);
    // A null group gives the group-less key ("*").
    static QString channelVersionPreferenceKey(const std::optional<QString> &group, const QString &name,
                                               const QString &profileId);
    static QString channelVersionPreferenceLabelKey(const QString &key) { return key + QStringLiteral("_label"); }
};
