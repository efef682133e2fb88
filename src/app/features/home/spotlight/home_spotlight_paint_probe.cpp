/*
 * Times one backdrop through three calls: begin stores the journey with its commit time,
 * imageReady stamps it, and framePainted takes it out and hands two intervals to the telemetry.
 * The one optional journey is all the state that changes, so a call out of that order does
 * nothing.
 */
#include "features/home/spotlight/home_spotlight_paint_probe.h"

#include "features/home/spotlight/home_spotlight_telemetry.h"

HomeSpotlightPaintProbe::HomeSpotlightPaintProbe(Clock &clock)
    : m_clock(clock)
{
}

void HomeSpotlightPaintProbe::begin(const QString &backdropUrl, qint64 focusToCommitMs, const QString &key,
                                    const PerfMeta &timelineMeta, bool hot, std::optional<bool> resident)
{
    if (!PerfTrace::enabled())
        return;
    // Dropped before the URL check, so a commit with a blank backdrop also ends the old journey.
    m_journey.reset();
    const QString url = backdropUrl.trimmed();
    if (url.isEmpty())
        return;
    m_journey = Journey{url, key, focusToCommitMs, timelineMeta, hot, resident, m_clock.nowMs(), std::nullopt};
}

void HomeSpotlightPaintProbe::imageReady(const QString &url)
{
    // The first signal counts; a repeated one would shorten the measured wait for the frame.
    if (m_journey && !m_journey->imageReadyAtMs && m_journey->url == url.trimmed())
        m_journey->imageReadyAtMs = m_clock.nowMs();
}

void HomeSpotlightPaintProbe::framePainted()
{
    if (!waitsForFrame())
        return;
    // Taken out before reporting, so later frames find nothing. A commit at 1000, image at 1120
    // and frame at 1136 report 120 and 16 ms.
    const Journey journey = *std::exchange(m_journey, std::nullopt);
    const qint64 paintedAtMs = m_clock.nowMs();
    const qint64 commitToImageReadyMs = *journey.imageReadyAtMs - journey.committedAtMs;
    const qint64 imageReadyToPaintMs = paintedAtMs - *journey.imageReadyAtMs;
    HomeSpotlightTelemetry::paint({
        .key = journey.key,
        .focusToCommitMs = journey.focusToCommitMs,
        .commitToImageReadyMs = commitToImageReadyMs,
        .imageReadyToPaintMs = imageReadyToPaintMs,
        .hot = journey.hot,
        .resident = journey.resident,
        .timelineMeta = journey.timelineMeta,
    });
}
