/*
 * Maps programme times to pixels on the guide's day axis and scroll positions back to the minutes
 * that need cells. The axis fixes the scale; cell spans and viewports are both derived from it, so
 * they must be given the same one.
 */
#include "features/epg/domain/guide/tv_guide_geometry.h"

#include <algorithm>
#include <cmath>

TvGuideAxis TvGuideAxis::forWidth(const QDateTime &dayStart, const QDateTime &dayEnd, double timeAreaWidth)
{
    // Divides by a nominal day, so a 25-hour day grows wider at the same scale. A 7200-pixel area
    // gives 5 pixels a minute; anything under 5760 gives 4.
    return {dayStart, dayEnd, std::max(timeAreaWidth, kMinDayWidth) / kMinutesPerNominalDay};
}

std::optional<TvGuideCellSpan> tvGuideCellSpan(const TvGuideAxis &axis, const QDateTime &start, const QDateTime &end)
{
    const double left = std::max(0.0, axis.offsetOf(start));
    const double right = std::min(axis.totalWidth(), axis.offsetOf(end));
    // Offsets count whole minutes, so a programme that starts and ends within one minute has no
    // width and gets no cell either.
    if (right <= left)
        return std::nullopt;
    return TvGuideCellSpan{left, right - left};
}

TvGuideViewport TvGuideViewport::fromScroll(const TvGuideAxis &axis, double scrollX, double viewportWidth)
{
    const int dayMinutes = int(axis.dayStart.secsTo(axis.dayEnd) / 60);
    // Keeps the divisions below from dividing by zero on an axis without a scale.
    const double ppm = axis.pixelsPerMinute > 0 ? axis.pixelsPerMinute : 1;
    // Snapping outward to the step keeps the result equal over small scrolls. At 4 pixels a
    // minute, scroll 500 and width 1000 cover minutes 125 to 375, snapped to 120 and 375, then
    // widened to 75 and 420.
    const int first = int(std::floor(std::max(0.0, scrollX) / ppm / TvGuideAxis::kViewportStepMinutes)) * TvGuideAxis::kViewportStepMinutes;
    const int last = int(std::ceil((std::max(0.0, scrollX) + viewportWidth) / ppm / TvGuideAxis::kViewportStepMinutes)) * TvGuideAxis::kViewportStepMinutes;
    return {std::max(0, first - TvGuideAxis::kOverscanMinutes), std::min(dayMinutes, last + TvGuideAxis::kOverscanMinutes)};
}

TvGuideViewport TvGuideViewport::fromScrollSpan(const TvGuideAxis &axis, double fromX, double toX, double viewportWidth)
{
    // Ordering the two positions first makes the span the same for scrolling in either direction.
    const TvGuideViewport from = fromScroll(axis, std::min(fromX, toX), viewportWidth);
    const TvGuideViewport to = fromScroll(axis, std::max(fromX, toX), viewportWidth);
    return {from.fromMinute, to.toMinute};
}

bool TvGuideViewport::intersects(const TvGuideAxis &axis, const QDateTime &start, const QDateTime &end) const
{
    const qint64 startMinute = axis.dayStart.secsTo(start) / 60;
    const qint64 endMinute = axis.dayStart.secsTo(end) / 60;
    // A programme that only touches an edge of the viewport does not count as intersecting.
    return startMinute < toMinute && endMinute > fromMinute;
}
