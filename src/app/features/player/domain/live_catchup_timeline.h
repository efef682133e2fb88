#pragma once

// The time rules of rewinding a live channel into its catch-up archive: one catch-up window at a time,
// a timeline bar from some point in the past up to now, and the way back to live. Pure; every
// comparison is between instants and strict.
#include <QDateTime>

#include <chrono>
#include <optional>

class LiveCatchupTimeline {
public:
    LiveCatchupTimeline() = delete;

    static constexpr std::chrono::seconds kLiveMargin{90};
    static constexpr std::chrono::seconds kMinimumProgrammeRemainder{60};
    static constexpr std::chrono::seconds kWindowWithoutProgrammeEnd{7200};
    static constexpr std::chrono::seconds kHandOverMargin{60};
    static constexpr std::chrono::seconds kDefaultBarDepth{3600};
    static constexpr std::chrono::seconds kArchiveDay{86400};

    // The UTC minute that holds the instant.
    static QDateTime floorToMinute(const QDateTime &instant);
    static bool isLive(const QDateTime &instant, const QDateTime &now);
    static QDateTime windowEnd(const QDateTime &start, const std::optional<QDateTime> &programmeEnd);
    // Where the next window starts once a window's stream has finished; none to go back to live.
    static std::optional<QDateTime> nextWindowStart(const QDateTime &now, const QDateTime &position,
                                                    const QDateTime &windowEnd);
    // `archiveDays` of 0 or less means no limit.
    static bool canRestart(const QDateTime &now, const QDateTime &programmeStart, int archiveDays);
    static QDateTime barStart(const QDateTime &now, const QDateTime &position,
                              const std::optional<QDateTime> &reference);
    // Where a timeline seek lands; none for the live edge.
    static std::optional<QDateTime> seekTarget(const QDateTime &position, const QDateTime &now,
                                               const QDateTime &target);
};
