#pragma once

// The remote-control guide's horizontal axis: at least 4 pixels a minute, a day as wide as its minutes
// (23 or 25 hours on a clock change), and the part of it that the view builds cells for — the visible
// span on a 15-minute step with 45 minutes more on each side.
#include <QDateTime>
#include <QList>
#include <QString>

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

// Where a programme's cell is drawn: from 1 pixel after its start, 2 pixels narrower than its whole
// minutes in the day, so that consecutive programmes stand apart.
struct TvGuideCellSpan {
    static constexpr double kGap = 2;

    double left = 0;
    double width = 0;

    bool operator==(const TvGuideCellSpan &) const = default;
};

// A programme's cell, cut at the day's edges; none when less than a whole minute of it lies in the day
// or when the gap leaves less than a pixel.
std::optional<TvGuideCellSpan> tvGuideCellSpan(const TvGuideAxis &axis, const QDateTime &start, const QDateTime &end);

// How far a programme has run at a time, from 0 to 1; 0 for one shorter than a second.
double tvGuideProgress(const QDateTime &start, const QDateTime &end, const QDateTime &now);

// How far a cell's title moves right so that it stays on screen while the cell's start is scrolled off
// to the left; the whole box width, which hides it, once less than 56 pixels besides the insets remain.
double tvGuideStickyShift(double scrollX, double boxLeft, double boxWidth, double leftInset, double rightInset);

// Where the time axis scrolls to bring the focused programme (its offsets on the axis) into view: the
// current offset while at least 160 pixels of it, or all of a narrower one, show; else its end just
// inside the right edge when it fits, or its start just inside the left edge.
double tvGuideProgramScroll(double scrollX, double viewportWidth, double startX, double endX);
// Where the time axis scrolls to show a time: nowhere while it lies in the first three quarters of the
// view, else to stand a quarter of the way in.
double tvGuideTimeScroll(double scrollX, double viewportWidth, double timeX);

// A mark of the time header every half hour of the day, the whole hours taller and bold.
struct TvGuideTimeMark {
    double x = 0;
    QString label;
    bool hour = false;

    bool operator==(const TvGuideTimeMark &) const = default;
};

QList<TvGuideTimeMark> tvGuideTimeMarks(const TvGuideAxis &axis);

// The minutes of the day the view builds cells for.
struct TvGuideViewport {
    int fromMinute = 0;
    int toMinute = 0;

    static TvGuideViewport fromScroll(const TvGuideAxis &axis, double scrollX, double viewportWidth);
    // The minutes of both scroll positions and all between: what a scroll from one to the other shows;
    // none for a way longer than the viewport (a new day, "now" from far off), whose cells are better
    // built as the hours pass than all in one frame.
    static std::optional<TvGuideViewport> fromScrollSpan(const TvGuideAxis &axis, double fromX, double toX, double viewportWidth);
    bool intersects(const TvGuideAxis &axis, const QDateTime &start, const QDateTime &end) const;
    bool contains(const TvGuideViewport &other) const { return fromMinute <= other.fromMinute && other.toMinute <= toMinute; }
    // The offsets of the hour lines drawn over these minutes, none at the day's start.
    QList<double> hourLines(const TvGuideAxis &axis) const;
    bool operator==(const TvGuideViewport &) const = default;
};
