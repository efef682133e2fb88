#pragma once

// Where the grid guide draws a programme card in its six-hour timeline: the timeline and hour widths
// for the space beside the channel column, and each card's left edge and width (cut at the window).
#include <QDateTime>

#include <optional>

struct GridTimelineMetrics {
    static constexpr double kChannelColumnWidth = 230;
    static constexpr double kMinHourWidth = 170;
    static constexpr double kRowHeight = 84;
    static constexpr double kHeaderHeight = 54;
    static constexpr double kMinCardWidth = 42;
    static constexpr double kCardGap = 2;

    double timelineWidth = 0;
    double hourWidth = 0;

    static GridTimelineMetrics forAvailableWidth(double availableWidth, int hours);
};

struct GridCardPlacement {
    double left = 0;
    double width = 0;

    bool operator==(const GridCardPlacement &) const = default;
};

// None for a slice with less than one visible minute, or none of its width left in the timeline.
std::optional<GridCardPlacement> placeGridCard(const QDateTime &sliceStart, const QDateTime &sliceEnd,
                                               const QDateTime &windowStart, const QDateTime &windowEnd,
                                               const GridTimelineMetrics &metrics);
