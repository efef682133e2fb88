#pragma once

// The remote-control guide's horizontal axis: at least 4 pixels a minute, a day as wide as its minutes
// (23 or 25 hours on a clock change), and the part of it that the view builds cells for — the visible
// span on a 15-minute step with 45 minutes more on each side.
#include <QDateTime>

#include <optional>

struct TvGuideAxis {
    static constexpr double kMinDayWidth = 5760;
    static constexpr double kMinutesPerNominalDay = 1440;
    static constexpr int kViewportStepMinutes = 15;
    static constexpr int kOverscanMinutes = 45;

    QDateTime dayStart;
    QDateTime dayEnd;
    double pixelsPerMinute = 4;

    static TvGuideAxis forWidth(const QDateTime &dayStart, const QDateTime &dayEnd, double timeAreaWidth);

    double totalWidth() const { return double(dayStart.secsTo(dayEnd) / 60) * pixelsPerMinute; }
    // Whole minutes from the day's start, in pixels; may leave the day on either side.
    double offsetOf(const QDateTime &time) const { return double(dayStart.secsTo(time) / 60) * pixelsPerMinute; }
};

struct TvGuideCellSpan {
    double left = 0;
    double width = 0;

    bool operator==(const TvGuideCellSpan &) const = default;
};

// A programme's cell, cut at the day's edges; none when nothing of it lies in the day.
std::optional<TvGuideCellSpan> tvGuideCellSpan(const TvGuideAxis &axis, const QDateTime &start, const QDateTime &end);

// The minutes of the day the view builds cells for.
struct TvGuideViewport {
    int fromMinute = 0;
    int toMinute = 0;

    static TvGuideViewport fromScroll(const TvGuideAxis &axis, double scrollX, double viewportWidth);
    // The minutes of both scroll positions and all between: what a scroll from one to the other shows.
    static TvGuideViewport fromScrollSpan(const TvGuideAxis &axis, double fromX, double toX, double viewportWidth);
    bool intersects(const TvGuideAxis &axis, const QDateTime &start, const QDateTime &end) const;
    bool operator==(const TvGuideViewport &) const = default;
};
