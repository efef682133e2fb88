/*
 * Measures how late a repeating timer fires and reports a long delay as one trace line. Starting
 * sets the time the first beat is due; each tick compares that time with the clock, sets the next
 * one and hands a late beat to `reportStall`. That function updates the counters and gathers
 * memory, work phases, slow frames and image cache figures for the same time window. The shared
 * state is a single static object without a lock, meant for the thread that runs the timer.
 */
#include "core/services/isolate_heartbeat.h"

#include "core/services/frame_watch.h"
#include "core/services/perf_trace.h"
#include "core/services/sync_work.h"
#include "core/utils/clock.h"

#include <QFile>
#include <QTimer>

#include <cmath>
#include <memory>
#include <numeric>

#ifdef Q_OS_WIN
#include <windows.h>

#include <psapi.h>
#elif defined(Q_OS_LINUX)
#include <unistd.h>
#endif

namespace {
struct HeartbeatState {
    std::unique_ptr<QTimer> timer;
    // When the next beat is due; empty while the heartbeat is stopped.
    std::optional<QDateTime> expected;
    // The last successful memory reading, which the next stall's delta is measured from.
    std::optional<qint64> rssMiB;
    qint64 stallCount = 0;
    qint64 stallWorstMs = 0;
    qint64 stallTotalMs = 0;
    std::function<std::optional<ImageCacheFigures>()> imageCacheProbe;
};

HeartbeatState &state()
{
    static HeartbeatState heartbeat;
    return heartbeat;
}

qint64 roundedMiB(double bytes)
{
    // Rounds to the nearest MiB: 1572864 bytes are 1.5 MiB and give 2.
    return std::llround(bytes / 1048576.0);
}

template <typename Item> QString joinFirst(const std::vector<Item> &items, std::size_t count)
{
    if (items.empty())
        return QStringLiteral("none");
    // Items past `count` are dropped without a mark, so callers must pass the most telling ones
    // first.
    QStringList texts;
    for (std::size_t i = 0; i < items.size() && i < count; ++i)
        texts.append(items[i].toString());
    return texts.join(QStringLiteral(" | "));
}

void refreshMemory()
{
    // A failed reading keeps the last known value instead of erasing the base for the next delta.
    if (const std::optional<qint64> rss = IsolateHeartbeat::residentMemoryMiB())
        state().rssMiB = rss;
}

void reportStall(const QDateTime &windowStart, const QDateTime &now, qint64 latenessMs)
{
    HeartbeatState &heartbeat = state();
    ++heartbeat.stallCount;
    heartbeat.stallTotalMs += latenessMs;
    heartbeat.stallWorstMs = std::max(heartbeat.stallWorstMs, latenessMs);

    const std::optional<qint64> rss = IsolateHeartbeat::residentMemoryMiB();
    // Must be read before the new value is stored, or the delta would always be 0.
    const std::optional<qint64> previous = heartbeat.rssMiB;
    if (rss)
        heartbeat.rssMiB = rss;

    const std::vector<SyncWorkPhase> phases = SyncWork::overlapping(windowStart, now);
    // Adds the whole duration of each returned phase; nothing is cut to the window here, so the
    // sum can exceed the lateness.
    const qint64 syncMs =
        std::accumulate(phases.begin(), phases.end(), qint64(0),
                        [](qint64 sum, const SyncWorkPhase &phase) { return sum + phase.durationMs(); });
    const std::vector<FrameRecord> frames = FrameWatch::overlapping(windowStart, now);
    // Calling an empty std::function throws, so the probe is tested first. It may also return
    // nothing, with the same effect as no probe.
    const std::optional<ImageCacheFigures> images =
        heartbeat.imageCacheProbe ? heartbeat.imageCacheProbe() : std::nullopt;

    // A missing figure becomes a null QVariant, which `PerfTrace::formatLine` skips, so the key
    // vanishes from the line instead of showing a misleading 0.
    const auto optional = [](const std::optional<qint64> &value) { return value ? QVariant(*value) : QVariant(); };
    // 299 ms is still MINOR, 300 is SEVERE. The memory delta needs both readings and can be
    // negative: 200 MiB before and 190 now print -10.
    PerfTrace::event(
        QStringLiteral("ISOLATE"), QStringLiteral("stall"),
        latenessMs < IsolateHeartbeat::kSevereStallMs ? QStringLiteral("MINOR") : QStringLiteral("SEVERE"),
        {{QStringLiteral("latenessMs"), latenessMs},
         {QStringLiteral("startedMsAgo"), latenessMs},
         {QStringLiteral("rssMiB"), optional(rss)},
         {QStringLiteral("rssDeltaMiB"),
          optional(rss && previous ? std::optional<qint64>(*rss - *previous) : std::nullopt)},
         {QStringLiteral("syncMs"), syncMs},
         {QStringLiteral("blame"), joinFirst(phases, 3)},
         {QStringLiteral("worstBuildMs"), frames.empty() ? qint64(0) : frames.front().buildMs},
         {QStringLiteral("frames"), joinFirst(frames, 2)},
         {QStringLiteral("imgCount"), images ? QVariant(images->count) : QVariant()},
         {QStringLiteral("imgKiB"), images ? QVariant(std::llround(images->bytes / 1024.0)) : QVariant()}});
}
} // namespace

void IsolateHeartbeat::start()
{
    HeartbeatState &heartbeat = state();
    // An existing timer means the heartbeat is running; a second start must not move the due time.
    if (heartbeat.timer || !PerfTrace::enabled())
        return;
    heartbeat.expected = PerfTrace::clock().now().addMSecs(kPeriodMs);
    // Gives a stall on the very first beat a reading to compare with.
    refreshMemory();
    heartbeat.timer = std::make_unique<QTimer>();
    // Qt's default coarse timer may be off by about 5 percent; the precise type keeps that error
    // out of the measured lateness.
    heartbeat.timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(heartbeat.timer.get(), &QTimer::timeout, &IsolateHeartbeat::tick);
    heartbeat.timer->start(kPeriodMs);
}

void IsolateHeartbeat::stop()
{
    // Only the timer and the due time go. The counters, the last memory reading and the image
    // cache probe survive a restart.
    state().timer.reset();
    state().expected.reset();
}

void IsolateHeartbeat::resetCounters()
{
    state().stallCount = 0;
    state().stallWorstMs = 0;
    state().stallTotalMs = 0;
}

QVariantMap IsolateHeartbeat::summary()
{
    return {{QStringLiteral("stallCount"), state().stallCount},
            {QStringLiteral("stallWorstMs"), state().stallWorstMs},
            {QStringLiteral("stallTotalMs"), state().stallTotalMs}};
}

void IsolateHeartbeat::tick()
{
    HeartbeatState &heartbeat = state();
    const QDateTime now = PerfTrace::clock().now();
    // Without a due time, as when `tick` is called before `start`, the beat counts as on time and
    // only sets up the next one.
    const QDateTime expected = heartbeat.expected.value_or(now);
    // Negative for an early beat, which then passes as on time. Due at 1000, a beat at 1030 is 30
    // late and the next stays due at 1050. A beat at 1200 is 200 late and the next is due at 1250;
    // keeping 1050 would report the same block again.
    const qint64 latenessMs = expected.msecsTo(now);
    // After a long block the beat restarts from now, so one block counts as one stall.
    heartbeat.expected = (latenessMs > kPeriodMs ? now : expected).addMSecs(kPeriodMs);
    // From 51 to 79 ms late the schedule has restarted from now, yet no stall is counted.
    if (latenessMs < kStallThresholdMs) {
        // Refreshing on quiet beats keeps the base recent, so a stall's delta shows the change
        // since the beat before it.
        refreshMemory();
        return;
    }
    // The window opens when the beat was due, so its length equals the lateness.
    reportStall(expected, now, latenessMs);
}

void IsolateHeartbeat::setImageCacheProbe(std::function<std::optional<ImageCacheFigures>()> probe)
{
    state().imageCacheProbe = std::move(probe);
}

std::optional<qint64> IsolateHeartbeat::residentMemoryMiB()
{
#ifdef Q_OS_WIN
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return std::nullopt;
    return roundedMiB(static_cast<double>(counters.WorkingSetSize));
#elif defined(Q_OS_LINUX)
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The fields of statm are page counts separated by spaces; the second is the resident set.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    bool ok = false;
    const qint64 pages = fields.size() > 1 ? fields[1].toLongLong(&ok) : 0;
    // `ok` starts false, so a missing second field ends here just like one that is not a number.
    if (!ok)
        return std::nullopt;
    // With pages of 4096 bytes, 25600 pages are 104857600 bytes, or 100 MiB.
    return roundedMiB(static_cast<double>(pages) * static_cast<double>(sysconf(_SC_PAGESIZE)));
#else
    return std::nullopt;
#endif
}
