#pragma once

// Labels of live programme information shown beside a channel.
#include "core/utils/clock.h"

#include <QDateTime>
#include <QString>

class LiveEpgFormat {
public:
    LiveEpgFormat() = delete;

    // The first of "8K", "4K", "UHD", "FHD", "HEVC", "HD", "SD" found as a separate token of the name, or
    // "" ("Sport 4K UHD" gives "4K", "NovaHD" gives ""). It names a version; merging ignores it.
    static QString qualityLabel(const QString &channelName);
    // "20:45 - 22:10" in local time, on the 24-hour clock.
    static QString timeRange(const QDateTime &start, const QDateTime &end);
    // "20:45" in local time.
    static QString clockTime(const QDateTime &at);
    // Whole minutes from now to the end, never below 0.
    static int minutesRemaining(const QDateTime &end, const Clock &clock = Clock::system());
    // Whole elapsed seconds over whole seconds of the programme, 0..1; 0 when it lasts under a second.
    static double progressFraction(const QDateTime &start, const QDateTime &end, const Clock &clock = Clock::system());
};
