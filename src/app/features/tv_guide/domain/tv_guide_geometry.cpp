/*
 * Maps the guide's times to pixels on its horizontal axis and works out which part of that axis
 * deserves cells. A TvGuideAxis carries the scale, and the free functions place cells, titles,
 * marks and scroll targets on it without keeping state between calls. A scroll offset becomes a
 * range of minutes through TvGuideViewport, against which programmes are then tested. Times are
 * cut to whole minutes before they are scaled, so cells, marks and viewports share one grid.
 */
#include "features/tv_guide/domain/tv_guide_geometry.h"

#include "features/tv_guide/domain/guide_time_window.h"

#include <algorithm>
#include <cmath>

TvGuideAxis TvGuideAxis::forWidth(const QDateTime &dayStart, const QDateTime &dayEnd, double timeAreaWidth)
{
    // The divisor is the nominal 1440 minutes even when the day has 23 or 25 hours, so the scale
    // stays the same across a clock change and the total width varies instead. A 1920 pixel area
    // gives 5760 / 1440 = 4 pixels a minute, a 7200 pixel one gives 5.
    return {dayStart, dayEnd, std::max(timeAreaWidth, kMinDayWidth) / kMinutesPerNominalDay};
}

std::optional<TvGuideCellSpan> tvGuideCellSpan(const TvGuideAxis &axis, const QDateTime &start, const QDateTime &end)
{
    const QDateTime visibleStart = std::max(start, axis.dayStart);
    const QDateTime visibleEnd = std::min(end, axis.dayEnd);
    const qint64 minutes = visibleStart.secsTo(visibleEnd) / 60;
    if (minutes <= 0)
        return std::nullopt;
    const double left = axis.offsetOf(visibleStart);
    // Kept at zero or above because std::clamp needs its upper bound not to lie below the lower
    // one.
    const double room = std::max(0.0, axis.totalWidth() - left);
    // At 4 pixels a minute a 30-minute programme gets 30 * 4 - 2 = 118 pixels, and its left edge
    // moves in by 1.
    const double width = std::clamp(double(minutes) * axis.pixelsPerMinute - TvGuideCellSpan::kGap, 0.0, room);
    if (width < 1)
        return std::nullopt;
    return TvGuideCellSpan{left + TvGuideCellSpan::kGap / 2, width};
}

double tvGuideProgress(const QDateTime &start, const QDateTime &end, const QDateTime &now)
{
    const qint64 length = start.secsTo(end);
    // Also keeps the division below away from a zero or negative length.
    if (length < 1)
        return 0;
    return std::clamp(double(start.secsTo(now)) / double(length), 0.0, 1.0);
}

double tvGuideStickyShift(double scrollX, double boxLeft, double boxWidth, double leftInset, double rightInset)
{
    constexpr double kMinimumRoom = 56;
    const double past = scrollX - boxLeft;
    // With a 240 pixel box and insets of 12 on each side, room is 240 - 24 - 56 = 160: a shift of
    // 100 is passed on as it is, while 161 jumps to the full 240. A box too narrow for any room
    // leaves its title unshifted.
    const double room = boxWidth - leftInset - rightInset - kMinimumRoom;
    if (past <= 0 || room <= 0)
        return 0;
    return past > room ? boxWidth : past;
}

double tvGuideProgramScroll(double scrollX, double viewportWidth, double startX, double endX)
{
    constexpr double kShownEnough = 160;
    constexpr double kEdge = 32;
    const double width = endX - startX;
    // Negative when the programme lies wholly outside the view, which also fails the test below.
    const double shown = std::min(endX, scrollX + viewportWidth) - std::max(startX, scrollX);
    if (shown >= std::min(width, kShownEnough))
        return scrollX;
    const bool fits = width <= viewportWidth - 2 * kEdge;
    // A programme starting at or right of the current offset. With a 1000 pixel view at offset 0
    // and a programme from 1100 to 1300, the answer is 1300 - 1000 + 32 = 332.
    if (startX >= scrollX)
        return fits ? endX - viewportWidth + kEdge : startX - kEdge;
    // A programme that began left of the view is approached from its end: if it is too wide to
    // fit, its last part is shown with 64 pixels free after it. The result is not bounded to the
    // axis, so a start at offset 0 can give -32.
    return fits ? startX - kEdge : endX - viewportWidth + 2 * kEdge;
}

double tvGuideTimeScroll(double scrollX, double viewportWidth, double timeX)
{
    if (timeX >= scrollX && timeX <= scrollX + viewportWidth * 0.75)
        return scrollX;
    return timeX - viewportWidth / 4;
}

QList<TvGuideTimeMark> tvGuideTimeMarks(const TvGuideAxis &axis)
{
    constexpr int kStepMinutes = 30;
    QList<TvGuideTimeMark> marks;
    const qint64 dayMinutes = axis.dayStart.secsTo(axis.dayEnd) / 60;
    // The end is exclusive, so a 24-hour day gets 48 marks and a 23-hour day 46.
    for (qint64 minute = 0; minute < dayMinutes; minute += kStepMinutes) {
        const QDateTime at = axis.dayStart.addSecs(minute * 60);
        marks.append({double(minute) * axis.pixelsPerMinute, formatGuideTime(at), minute % 60 == 0});
    }
    return marks;
}

TvGuideViewport TvGuideViewport::fromScroll(const TvGuideAxis &axis, double scrollX, double viewportWidth)
{
    const int dayMinutes = int(axis.dayStart.secsTo(axis.dayEnd) / 60);
    const double ppm = axis.pixelsPerMinute > 0 ? axis.pixelsPerMinute : 1;
    // Rounded down here and up for the last minute, so a partly visible step counts whole. At 4
    // pixels a minute, offset 500 in a 1000 pixel view covers minutes 125 to 375, which become 120
    // to 375 on the step and 75 to 420 with the overscan.
    const int first = int(std::floor(std::max(0.0, scrollX) / ppm / TvGuideAxis::kViewportStepMinutes)) * TvGuideAxis::kViewportStepMinutes;
    const int last = int(std::ceil((std::max(0.0, scrollX) + viewportWidth) / ppm / TvGuideAxis::kViewportStepMinutes)) * TvGuideAxis::kViewportStepMinutes;
    return {std::max(0, first - TvGuideAxis::kOverscanMinutes), std::min(dayMinutes, last + TvGuideAxis::kOverscanMinutes)};
}

std::optional<TvGuideViewport> TvGuideViewport::fromScrollSpan(const TvGuideAxis &axis, double fromX, double toX, double viewportWidth)
{
    if (std::abs(toX - fromX) > viewportWidth)
        return std::nullopt;
    const TvGuideViewport from = fromScroll(axis, std::min(fromX, toX), viewportWidth);
    const TvGuideViewport to = fromScroll(axis, std::max(fromX, toX), viewportWidth);
    // Both bounds grow with the offset, so the lower position supplies the start and the higher
    // one the end of the joint range.
    return TvGuideViewport{from.fromMinute, to.toMinute};
}

QList<double> TvGuideViewport::hourLines(const TvGuideAxis &axis) const
{
    const int dayHours = int(axis.dayStart.secsTo(axis.dayEnd) / 3600);
    // Starting from 1 leaves out the line at the day's start, and the max() keeps the clamp's
    // bounds in order for a day shorter than an hour. Minutes 75 to 420 give hours 1 to 7.
    const int first = std::clamp(int(std::floor(fromMinute / 60.0)), 1, std::max(1, dayHours));
    const int last = std::clamp(int(std::ceil(toMinute / 60.0)), 1, std::max(1, dayHours));
    QList<double> lines;
    for (int hour = first; hour <= last; ++hour)
        lines.append(hour * 60 * axis.pixelsPerMinute);
    return lines;
}

bool TvGuideViewport::intersects(const TvGuideAxis &axis, const QDateTime &start, const QDateTime &end) const
{
    const qint64 startMinute = axis.dayStart.secsTo(start) / 60;
    const qint64 endMinute = axis.dayStart.secsTo(end) / 60;
    // A programme that ends exactly where the viewport begins, or starts exactly where it ends,
    // does not count.
    return startMinute < toMinute && endMinute > fromMinute;
}
