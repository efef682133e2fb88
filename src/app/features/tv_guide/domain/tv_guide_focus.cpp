/*
 * Computes where the remote-control guide's focus goes, without keeping any state: each call takes
 * the current focus and grid and returns a move for the caller to apply. Left and right walk the
 * slices of a row and turn into a day change at its ends; up, down and paging go through toRow and
 * tapRow, which pick the programme nearest the focus time. After a day change, landOnDay resolves
 * the requested time against the newly loaded grid. The paging and OK decisions are separate pure
 * functions.
 */
#include "features/tv_guide/domain/tv_guide_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Half-open, so at the minute two programmes meet just the later one covers the time.
bool covers(const EpgProgramSlice &slice, const QDateTime &time)
{
    return slice.start <= time && time < slice.end;
}

} // namespace

// Prefers the slice on air at the time, else the one whose nearer edge is closest. At 10:10, one
// that ended at 10:00 beats one that starts at 10:30; on a tie the earlier index wins. An empty
// row gives 0, so callers must not take the index as proof that a slice exists.
int TvGuideFocusMachine::findBestProgramIndex(const QList<EpgProgramSlice> &slices, const QDateTime &time)
{
    if (slices.isEmpty())
        return 0;
    for (int i = 0; i < slices.size(); ++i)
        if (covers(slices[i], time))
            return i;
    int best = 0;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (int i = 0; i < slices.size(); ++i) {
        const qint64 distance = slices[i].start > time ? time.msecsTo(slices[i].start) : slices[i].end.msecsTo(time);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

std::optional<QDateTime> TvGuideFocusMachine::focusTimeFor(const EpgProgramSlice &slice, const TvGuideGrid &grid)
{
    if (covers(slice, grid.now))
        return std::nullopt;
    // A programme begun before the window is focused from the window's start, which keeps the
    // focus time inside the day shown.
    return std::max(slice.start, grid.windowStart);
}

QDateTime TvGuideFocusMachine::effectiveFocusTime(const TvGuideFocus &focus, const TvGuideGrid &grid)
{
    return focus.focusTime.value_or(grid.now);
}

TvGuideMove TvGuideFocusMachine::right(const TvGuideFocus &focus, const TvGuideGrid &grid)
{
    const QList<EpgProgramSlice> slices = grid.slicesForRow(focus.row);
    if (slices.isEmpty())
        return stepFocusTime(focus, grid, kHoursPerStep);
    if (focus.programIndex < slices.size() - 1) {
        const int index = focus.programIndex + 1;
        return {TvGuideMove::Kind::moved, {focus.row, index, focusTimeFor(slices[index], grid)}};
    }
    // A programme running past midnight does not cover its own end, so the next day opens on its follower.
    const QDateTime end = slices.last().end;
    const QDateTime opensAt = end > grid.windowEnd ? end : grid.windowEnd;
    return {TvGuideMove::Kind::shiftDay, {focus.row, 0, opensAt}, 1};
}

TvGuideMove TvGuideFocusMachine::left(const TvGuideFocus &focus, const TvGuideGrid &grid)
{
    const QList<EpgProgramSlice> slices = grid.slicesForRow(focus.row);
    if (slices.isEmpty())
        return stepFocusTime(focus, grid, -kHoursPerStep);
    // An index past the end, possible when the row's slices have changed, is treated like the
    // first programme and leads to the previous day.
    if (focus.programIndex > 0 && focus.programIndex < slices.size()) {
        const int index = focus.programIndex - 1;
        return {TvGuideMove::Kind::moved, {focus.row, index, focusTimeFor(slices[index], grid)}};
    }
    const QDateTime start = slices.first().start;
    // One minute before the earlier edge: with a window from 00:00 and a first programme from
    // 23:30, the previous day opens at 23:29, on the programme before it.
    const QDateTime edge = start < grid.windowStart ? start : grid.windowStart;
    return {TvGuideMove::Kind::shiftDay, {focus.row, 0, edge.addSecs(-kBeforeFirstSecs)}, -1};
}

TvGuideMove TvGuideFocusMachine::stepFocusTime(const TvGuideFocus &focus, const TvGuideGrid &grid, int hours)
{
    // A focus without a time steps from now. The window's end already belongs to the next day:
    // 23:30 plus one hour asks for the next day at 00:30.
    const QDateTime time = effectiveFocusTime(focus, grid).addSecs(qint64(hours) * 3600);
    if (time < grid.windowStart)
        return {TvGuideMove::Kind::shiftDay, {focus.row, 0, time}, -1};
    if (time < grid.windowEnd)
        return {TvGuideMove::Kind::moved, {focus.row, focus.programIndex, time}};
    return {TvGuideMove::Kind::shiftDay, {focus.row, 0, time}, 1};
}

TvGuideMove TvGuideFocusMachine::toRow(const TvGuideFocus &focus, const TvGuideGrid &grid, int row)
{
    return row == focus.row ? TvGuideMove::stay() : tapRow(focus, grid, row);
}

// The focus time is passed on unchanged rather than taken from the programme found, so moving
// through several rows does not drift away from the original time.
TvGuideMove TvGuideFocusMachine::tapRow(const TvGuideFocus &focus, const TvGuideGrid &grid, int row)
{
    if (row < 0 || row >= grid.rowCount)
        return TvGuideMove::stay();
    const int index = findBestProgramIndex(grid.slicesForRow(row), effectiveFocusTime(focus, grid));
    TvGuideMove move{TvGuideMove::Kind::moved, {row, index, focus.focusTime}};
    move.rowChanged = row != focus.row;
    return move;
}

TvGuideMove TvGuideFocusMachine::down(const TvGuideFocus &focus, const TvGuideGrid &grid)
{
    return toRow(focus, grid, focus.row + 1);
}

TvGuideMove TvGuideFocusMachine::up(const TvGuideFocus &focus, const TvGuideGrid &grid)
{
    if (focus.row <= 0)
        return {TvGuideMove::Kind::toToolbar, focus};
    return toRow(focus, grid, focus.row - 1);
}

TvGuideMove TvGuideFocusMachine::page(const TvGuideFocus &focus, const TvGuideGrid &grid, int direction,
                                      double viewportHeight, double rowHeight)
{
    // Without rows the clamp below would have an upper bound under its lower one, which is
    // undefined.
    if (grid.rowCount == 0 || rowHeight <= 0)
        return TvGuideMove::stay();
    // A viewport of 600 with rows of 80 fits 7 whole rows and moves 6, leaving one row of overlap.
    // At either end the clamped target can equal the current row, and the focus then stays.
    const int step = std::max(1, int(std::floor(viewportHeight / rowHeight)) - 1);
    const int target = std::clamp(focus.row + step * direction, 0, grid.rowCount - 1);
    return toRow(focus, grid, target);
}

TvGuideFocus TvGuideFocusMachine::landOnDay(const TvGuideFocus &focus, const TvGuideGrid &grid,
                                            const std::optional<QDateTime> &time)
{
    // The new day may have fewer rows, so the kept row is clamped; an empty grid gives row 0. A
    // missing time searches at now but stays missing, so the focus follows the clock.
    const int row = std::clamp(focus.row, 0, std::max(grid.rowCount - 1, 0));
    return {row, findBestProgramIndex(grid.slicesForRow(row), time.value_or(grid.now)), time};
}

TvGuideOkAction TvGuideFocusMachine::okActionFor(const std::optional<EpgProgramSlice> &slice, const QDateTime &now,
                                                 bool canPlayReplay)
{
    // A row without a programme still lets the channel be watched. Past this check the slice is
    // either ahead or over, and just the latter can be replayed.
    if (!slice || covers(*slice, now))
        return TvGuideOkAction::watch;
    if (slice->start > now)
        return TvGuideOkAction::reminder;
    return canPlayReplay ? TvGuideOkAction::replay : TvGuideOkAction::moreActions;
}

std::optional<int> TvGuidePaging::nextPageCount(int loadedChannels, int totalChannels, int pageCount, bool nearEnd)
{
    if (loadedChannels >= totalChannels)
        return std::nullopt;
    // Rounds up, so a partly filled page counts as arrived. With 120 loaded and one page asked
    // for, the answer near the end is 2; once two are asked for, it is none until more than 120
    // have loaded.
    const int pages = (loadedChannels + kPageSize - 1) / kPageSize;
    if (pages < pageCount || !nearEnd)
        return std::nullopt;
    return pages + 1;
}
