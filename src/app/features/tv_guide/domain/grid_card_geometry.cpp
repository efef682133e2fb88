/*
 * Turns times into horizontal positions: first the timeline's scale, then each card's place on
 * that scale.
 */
#include "features/tv_guide/domain/grid_card_geometry.h"

#include <algorithm>

GridTimelineMetrics GridTimelineMetrics::forAvailableWidth(double availableWidth, int hours)
{
    const double beside = std::max(0.0, availableWidth - kChannelColumnWidth);
    // For 6 hours, 1000 available leaves 770, so the minimum 6 * 170 = 1020 wins; 1430 leaves
    // 1200, or 200 per hour. `hours` must not be zero.
    const double width = std::max(kMinHourWidth * hours, beside);
    return {width, width / hours};
}

std::optional<GridCardPlacement> placeGridCard(const QDateTime &sliceStart, const QDateTime &sliceEnd,
                                               const QDateTime &windowStart, const QDateTime &windowEnd,
                                               const GridTimelineMetrics &metrics)
{
    const QDateTime visibleStart = std::max(sliceStart, windowStart);
    const QDateTime visibleEnd = std::min(sliceEnd, windowEnd);
    const qint64 minutes = visibleStart.secsTo(visibleEnd) / 60;
    // A slice wholly outside the window gives a negative or zero span and ends here too.
    if (minutes < 1)
        return std::nullopt;
    const double left = double(windowStart.secsTo(visibleStart) / 60) / 60.0 * metrics.hourWidth;
    const double natural = double(minutes) / 60.0 * metrics.hourWidth - GridTimelineMetrics::kCardGap;
    // At 170 per hour, 10 minutes give about 26 and are widened to 42, but never past the
    // timeline's end.
    const double width = std::min(std::max(GridTimelineMetrics::kMinCardWidth, natural), metrics.timelineWidth - left);
    if (width <= 0)
        return std::nullopt;
    return GridCardPlacement{left, width};
}
