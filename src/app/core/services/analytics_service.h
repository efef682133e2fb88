/*
 * Gives callers a fixed set of event methods with empty inline bodies, so an event call stores,
 * logs and sends nothing. The one object comes from instance(), since the constructor is private.
 * Its whole state is the flag that initialize() raises, and no event method looks at it, so events
 * may come before or after that call.
 */
#pragma once

// The analytics facade. No analytics back end exists on this platform: every event is dropped.
#include <QString>

#include <optional>

class AnalyticsService {
public:
    static AnalyticsService &instance();

    // Logs once that analytics are off; later calls do nothing.
    void initialize();
    // True once initialize() has run; it does not mean that events are delivered.
    bool isInitialized() const { return m_initialized; }

    // The marks on the unused parameters keep their names readable here without compiler warnings;
    // a caller still pays for building the arguments.
    void logAppOpen() {}
    void logStartupCompleted([[maybe_unused]] qint64 startupMs) {}
    // An empty firstFrameMs lets a caller pass no time at all, which stays distinct from a time of
    // 0.
    void logStartupReady([[maybe_unused]] qint64 readyMs, [[maybe_unused]] std::optional<qint64> firstFrameMs,
                         [[maybe_unused]] const QString &startupPath, [[maybe_unused]] bool profileAvailable,
                         [[maybe_unused]] bool sourceAvailable)
    {
    }
    void logScreenView([[maybe_unused]] const QString &screen) {}
    void logStreamStartRequested([[maybe_unused]] const QString &providerKind,
                                 [[maybe_unused]] const QString &streamKind)
    {
    }
    void logStreamStarted([[maybe_unused]] const QString &providerKind, [[maybe_unused]] qint64 startupMs,
                          [[maybe_unused]] const QString &streamKind)
    {
    }
    void logStreamError([[maybe_unused]] const QString &errorCode, [[maybe_unused]] const QString &errorFamily,
                        [[maybe_unused]] const QString &providerKind, [[maybe_unused]] const QString &streamKind)
    {
    }
    void logStreamRebuffer([[maybe_unused]] qint64 positionMs, [[maybe_unused]] const QString &providerKind,
                           [[maybe_unused]] int rebufferCount, [[maybe_unused]] const QString &streamKind)
    {
    }
    void logZap([[maybe_unused]] const QString &engine, [[maybe_unused]] const QString &errorFamily,
                [[maybe_unused]] bool usedFallback, [[maybe_unused]] const QString &outcome,
                [[maybe_unused]] const QString &streamKind, [[maybe_unused]] int retries,
                [[maybe_unused]] std::optional<qint64> timeToFirstFrameMs)
    {
    }
    void logSyncLogin([[maybe_unused]] qint64 durationMs, [[maybe_unused]] bool hadChanges,
                      [[maybe_unused]] bool hadCloudSync, [[maybe_unused]] int loginCount,
                      [[maybe_unused]] bool succeeded, [[maybe_unused]] const QString &trigger)
    {
    }

private:
    AnalyticsService() = default;
    bool m_initialized = false;
};
