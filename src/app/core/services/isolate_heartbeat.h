#pragma once

// Notices when the event loop stalls: a 50 ms timer that fires 80 ms or more late is a stall, printed
// with the work phases and slow frames that overlapped it. Runs only in sampled runs, while the home
// spotlight is shown.
#include <QVariantMap>

#include <functional>
#include <optional>

struct ImageCacheFigures {
    qint64 count = 0;
    qint64 bytes = 0;
};

class IsolateHeartbeat {
public:
    static constexpr qint64 kPeriodMs = 50;
    static constexpr qint64 kStallThresholdMs = 80;
    static constexpr qint64 kSevereStallMs = 300;

    static void start();
    // The counters stay until `resetCounters`.
    static void stop();
    static void resetCounters();
    // {"stallCount", "stallWorstMs", "stallTotalMs"}.
    static QVariantMap summary();
    // One beat of the timer; public so that a test can drive the heartbeat with a fake clock.
    static void tick();

    // Where the image cache's figures come from; without a probe they are left out of stall lines.
    static void setImageCacheProbe(std::function<std::optional<ImageCacheFigures>()> probe);
    // The process's resident memory in MiB, when the platform tells.
    static std::optional<qint64> residentMemoryMiB();
};
