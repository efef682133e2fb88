/*
 * Measures how long the hero takes from focus to screen and writes it as trace events of one area.
 * A timeline is created when the preparation starts, is marked as the draft and the warming
 * finish, and is turned into fields at the commit. The commit and summary events add the
 * prefetcher's counts and the memory in use, while a paint event carries the timeline fields it
 * was given.
 */
#include "features/home/spotlight/home_spotlight_telemetry.h"

#include "core/cache/decoded_image_memory_cache.h"
#include "core/services/isolate_heartbeat.h"

namespace {

const QString kArea = QStringLiteral("HOME_SPOTLIGHT");

QString residentText(std::optional<bool> resident)
{
    // Three answers are kept apart: "na" means that residency was not known, which is not the same
    // as a backdrop known to be absent.
    if (!resident)
        return QStringLiteral("na");
    return *resident ? QStringLiteral("yes") : QStringLiteral("no");
}

PerfMeta joined(PerfMeta first, const PerfMeta &second)
{
    // The first list is this function's own copy, so the caller's list stays as it was. The fields
    // of the second follow those of the first.
    first.append(second);
    return first;
}

// The images decoded ahead of the hero; those the scene graph holds for its views are not counted by Qt.
PerfMeta pressure()
{
    constexpr double kBytesPerKiB = 1024;
    const DecodedImageMemoryCache &images = DecodedImageMemoryCache::instance();
    // Where resident memory cannot be measured the field stays in the line with an invalid
    // QVariant, so that it is not mistaken for a measure of 0.
    const std::optional<qint64> rss = IsolateHeartbeat::residentMemoryMiB();
    return {{QStringLiteral("imgCount"), images.count()},
            {QStringLiteral("imgKiB"), qRound64(double(images.bytes()) / kBytesPerKiB)},
            {QStringLiteral("rssMiB"), rss ? QVariant(*rss) : QVariant()}};
}

} // namespace

// The clock is read here, after the debounce and its overshoot have passed; both come in as
// lengths already spent and are not part of the time measured from this point. The clock is held
// by reference and must outlive the timeline.
HomeSpotlightPrepareTimeline::HomeSpotlightPrepareTimeline(Clock &clock, std::chrono::milliseconds debounce,
                                                           std::chrono::milliseconds overshoot)
    : m_clock(clock)
    , m_debounce(debounce)
    , m_overshoot(overshoot)
    , m_startedAtMs(clock.nowMs())
{
    // An overshoot of 99 ms is not traced, 100 to 299 ms is MINOR, and 300 ms or more is SEVERE.
    if (overshoot < kMinorOvershoot)
        return;
    PerfTrace::event(kArea, QStringLiteral("overshoot"),
                     overshoot >= kSevereOvershoot ? QStringLiteral("SEVERE") : QStringLiteral("MINOR"),
                     {{QStringLiteral("overshootMs"), qint64(overshoot.count())},
                      {QStringLiteral("debounceMs"), qint64(debounce.count())}});
}

void HomeSpotlightPrepareTimeline::markDraftReady()
{
    // A later call must not move the mark, or time already counted as warming would turn into
    // resolving.
    if (!m_draftReadyAtMs)
        m_draftReadyAtMs = m_clock.nowMs();
}

void HomeSpotlightPrepareTimeline::markWarmDone()
{
    if (!m_warmDoneAtMs)
        m_warmDoneAtMs = m_clock.nowMs();
}

PerfMeta HomeSpotlightPrepareTimeline::toMeta(qint64 totalMs) const
{
    // The clock is read once, so that resolving, warming and finalising add up exactly to the time
    // since the start. With a start at 1000, the draft at 1040, warming done at 1100 and now 1110,
    // they are 40, 60 and 10. With a debounce of 150, an overshoot of 5 and a total of 270, 5 ms
    // stay unaccounted.
    const qint64 now = m_clock.nowMs();
    // Without a draft mark resolving counts as 0 and warming runs from the start. Without a
    // warming mark warming runs until now and finalising is 0.
    const qint64 draftReady = m_draftReadyAtMs.value_or(m_startedAtMs);
    const qint64 resolveMs = draftReady - m_startedAtMs;
    const qint64 warmMs = m_warmDoneAtMs.value_or(now) - draftReady;
    const qint64 finalizeMs = now - m_warmDoneAtMs.value_or(now);
    const qint64 debounceMs = m_debounce.count();
    const qint64 overshootMs = m_overshoot.count();
    return {
        {QStringLiteral("debounceMs"), debounceMs},
        {QStringLiteral("overshootMs"), overshootMs},
        {QStringLiteral("resolveMs"), resolveMs},
        {QStringLiteral("warmMs"), warmMs},
        {QStringLiteral("finalizeMs"), finalizeMs},
        {QStringLiteral("unaccountedMs"), totalMs - debounceMs - overshootMs - resolveMs - warmMs - finalizeMs},
    };
}

namespace HomeSpotlightTelemetry {

void commit(std::optional<bool> resident, bool hot, qint64 focusToCommitMs, const QString &key,
            const HomeSpotlightPrefetchStats &stats, const HomeSpotlightPrepareTimeline *timeline)
{
    // Leaves before the fields are gathered, so that a commit with tracing off does not pay for
    // reading the memory figures.
    if (!PerfTrace::enabled())
        return;
    PerfMeta meta{{QStringLiteral("key"), key},
                  {QStringLiteral("focusToCommitMs"), focusToCommitMs},
                  {QStringLiteral("resident"), residentText(resident)}};
    meta = joined(meta, stats.toMeta());
    // The timeline is optional; without one the line lacks the split into phases. The total passed
    // on is the focus-to-commit time, against which the phases are set.
    if (timeline)
        meta = joined(meta, timeline->toMeta(focusToCommitMs));
    meta = joined(meta, pressure());
    PerfTrace::event(kArea, QStringLiteral("commit"), hot ? QStringLiteral("HOT") : QStringLiteral("COLD"), meta);
}

void paint(const HomeSpotlightPaint &paint)
{
    // The three spans follow one another without overlap, so their sum is the time from focus to
    // paint: 200, 30 and 10 ms give 240.
    PerfMeta meta{{QStringLiteral("key"), paint.key},
                  {QStringLiteral("focusToCommitMs"), paint.focusToCommitMs},
                  {QStringLiteral("commitToImageReadyMs"), paint.commitToImageReadyMs},
                  {QStringLiteral("imageReadyToPaintMs"), paint.imageReadyToPaintMs},
                  {QStringLiteral("focusToPaintMs"),
                   paint.focusToCommitMs + paint.commitToImageReadyMs + paint.imageReadyToPaintMs},
                  {QStringLiteral("resident"), residentText(paint.resident)}};
    PerfTrace::event(kArea, QStringLiteral("paint"), paint.hot ? QStringLiteral("HOT") : QStringLiteral("COLD"),
                     joined(meta, paint.timelineMeta));
}

void skipped(const QString &key, const QString &reason)
{
    // The reason takes the place that HOT or COLD has in a commit line, hence the upper case.
    PerfTrace::event(kArea, QStringLiteral("skipped"), reason.toUpper(), {{QStringLiteral("key"), key}});
}

void upgrade(const QString &key)
{
    PerfTrace::event(kArea, QStringLiteral("upgrade"), QStringLiteral("COMMIT"), {{QStringLiteral("key"), key}});
}

void summary(const HomeSpotlightPrefetchStats &stats, const PerfMeta &extra)
{
    if (!PerfTrace::enabled())
        return;
    PerfTrace::event(kArea, QStringLiteral("session"), QStringLiteral("SUMMARY"),
                     joined(joined(stats.toMeta(), extra), pressure()));
}

} // namespace HomeSpotlightTelemetry
