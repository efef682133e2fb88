/*
 * Checks the guide's focus moves, which take a focus and a grid and return a new focus with a
 * kind: moved, shift the day, go to the toolbar, or nothing. A focus is a row, a programme index
 * and an optional time. The time carries the position from row to row and from day to day, so many
 * tests check it beside the index. Paging limits, the action of OK and its short and long press
 * are checked without a grid.
 */
#include "features/tv_guide/domain/tv_guide_focus.h"

#include <gtest/gtest.h>

namespace {

using Kind = TvGuideMove::Kind;

const QDate kDay(2026, 5, 4);

// The day offset reaches the neighbouring days: at(0, 0, 1) is the midnight that ends the day, and
// at(23, 59, -1) is the last minute before it begins.
QDateTime at(int hour, int minute = 0, int dayOffset = 0)
{
    return QDateTime(kDay.addDays(dayOffset), QTime(hour, minute));
}

EpgProgramSlice slice(qint64 id, const QDateTime &start, const QDateTime &end)
{
    return EpgProgramSlice{id, 1, QStringLiteral("p%1").arg(id), start, end};
}

// Rows of a day, 00:00 to 24:00, the clock at 12:10.
struct Day {
    QList<QList<EpgProgramSlice>> rows;
    QDateTime now = at(12, 10);

    // The row count and the clock are copied at the call, while the rows are read later through a
    // lambda that holds this. The Day must therefore outlive its grid, and a change to its clock
    // needs a new grid.
    TvGuideGrid grid() const
    {
        return {int(rows.size()), [this](int row) { return row >= 0 && row < rows.size() ? rows[row] : QList<EpgProgramSlice>(); },
                at(0), at(0, 0, 1), now};
    }
};

Day eveningDay()
{
    Day day;
    // The rows are uneven on purpose: row 0 runs past midnight, row 2 is empty, and row 3 has a
    // gap from 19:30 to 20:30.
    day.rows = {
        {slice(1, at(18), at(20)), slice(2, at(20), at(21)), slice(3, at(21), at(1, 30, 1))},
        {slice(4, at(19), at(20, 30)), slice(5, at(20, 30), at(22))},
        {},
        {slice(6, at(17), at(19, 30)), slice(7, at(20, 30), at(23))},
    };
    return day;
}

TEST(TvGuideFocus, RightWalksTheRowThenOpensTheNextDayOnTheFollower)
{
    const Day day = eveningDay();
    const TvGuideMove next = TvGuideFocusMachine::right({0, 1, at(20)}, day.grid());
    EXPECT_EQ(next.kind, Kind::moved);
    EXPECT_EQ(next.focus, (TvGuideFocus{0, 2, at(21)}));
    // The last programme ends at 01:30 tomorrow: the next day opens there.
    const TvGuideMove pastEnd = TvGuideFocusMachine::right({0, 2, at(21)}, day.grid());
    EXPECT_EQ(pastEnd.kind, Kind::shiftDay);
    EXPECT_EQ(pastEnd.days, 1);
    EXPECT_EQ(pastEnd.focus.focusTime, at(1, 30, 1));
    // One that ends before midnight opens the next day at midnight.
    const TvGuideMove atMidnight = TvGuideFocusMachine::right({1, 1, at(20, 30)}, day.grid());
    EXPECT_EQ(atMidnight.focus.focusTime, at(0, 0, 1));
}

TEST(TvGuideFocus, LeftFromTheFirstProgrammeOpensThePreviousDayAMinuteBefore)
{
    Day day = eveningDay();
    const TvGuideMove back = TvGuideFocusMachine::left({0, 0, at(18)}, day.grid());
    EXPECT_EQ(back.kind, Kind::shiftDay);
    EXPECT_EQ(back.days, -1);
    // The first programme starts at 18:00, yet the move lands at 23:59 the day before, as nothing
    // else precedes it in this day. The minute is taken off the day's start or the programme's
    // start, whichever is earlier; the programme added below starts at 23:00 yesterday and gives
    // 22:59.
    EXPECT_EQ(back.focus.focusTime, at(23, 59, -1));
    day.rows[0].prepend(slice(9, at(23, 0, -1), at(1)));
    EXPECT_EQ(TvGuideFocusMachine::left({0, 0, at(0)}, day.grid()).focus.focusTime, at(22, 59, -1));
    // The added programme moved the others up by one, so index 2 is now the 20:00 programme and
    // index 1 the 18:00 one.
    EXPECT_EQ(TvGuideFocusMachine::left({0, 2, at(20)}, day.grid()).focus, (TvGuideFocus{0, 1, at(18)}));
}

TEST(TvGuideFocus, AnEmptyRowStepsItsFocusTimeByTheHour)
{
    const Day day = eveningDay();
    EXPECT_EQ(TvGuideFocusMachine::right({2, 0, at(20)}, day.grid()).focus, (TvGuideFocus{2, 0, at(21)}));
    // An hour after 23:30 is 00:30 tomorrow, outside the day, so the day shifts and the time
    // carries over as it is. Going left from 00:30 crosses the other edge in the same way.
    const TvGuideMove lastHour = TvGuideFocusMachine::right({2, 0, at(23, 30)}, day.grid());
    EXPECT_EQ(lastHour.kind, Kind::shiftDay);
    EXPECT_EQ(lastHour.focus.focusTime, at(0, 30, 1));
    const TvGuideMove firstHour = TvGuideFocusMachine::left({2, 0, at(0, 30)}, day.grid());
    EXPECT_EQ(firstHour.kind, Kind::shiftDay);
    EXPECT_EQ(firstHour.days, -1);
}

TEST(TvGuideFocus, DownKeepsTheFocusTime)
{
    const Day day = eveningDay();
    // 20:00 lies in row 1's first programme.
    const TvGuideMove down = TvGuideFocusMachine::down({0, 1, at(20)}, day.grid());
    EXPECT_EQ(down.focus, (TvGuideFocus{1, 0, at(20)}));
    EXPECT_TRUE(down.rowChanged);
    // Row 3 has nothing at 20:00: 19:30 ended half an hour before, 20:30 starts half an hour after; the earlier wins.
    EXPECT_EQ(TvGuideFocusMachine::toRow({0, 1, at(20)}, day.grid(), 3).focus.programIndex, 0);
    // At 20:20 the programme that ended at 19:30 is 50 minutes away and the one at 20:30 only 10,
    // so the later one wins.
    EXPECT_EQ(TvGuideFocusMachine::toRow({0, 1, at(20, 20)}, day.grid(), 3).focus.programIndex, 1);
    // Without a focus time the focus follows the clock.
    Day noon = day;
    noon.now = at(20, 45);
    // At 20:45 row 1 is in its second programme. The focus time stays empty after the move, so the
    // focus goes on following the clock.
    EXPECT_EQ(TvGuideFocusMachine::down({0, 2, std::nullopt}, noon.grid()).focus, (TvGuideFocus{1, 1, std::nullopt}));
}

TEST(TvGuideFocus, ATapOnTheFocusedChannelRepicksTheProgrammeAtTheFocusTime)
{
    const Day day = eveningDay();
    // 20:00 lies in row 1's first programme, not in the focused second one.
    const TvGuideMove tap = TvGuideFocusMachine::tapRow({1, 1, at(20)}, day.grid(), 1);
    EXPECT_EQ(tap.kind, Kind::moved);
    EXPECT_EQ(tap.focus, (TvGuideFocus{1, 0, at(20)}));
    // A move within the same row still has the kind moved, so only this flag tells whether the row
    // changed.
    EXPECT_FALSE(tap.rowChanged);
    // At 20:00 one programme of row 0 ends and the next begins. The end doesn't count as part of a
    // programme, so the second one is picked.
    EXPECT_EQ(TvGuideFocusMachine::tapRow({1, 1, at(20)}, day.grid(), 0).focus, (TvGuideFocus{0, 1, at(20)}));
    // Rows are numbered 0 to 3, so row 4 doesn't exist and the tap does nothing.
    EXPECT_EQ(TvGuideFocusMachine::tapRow({1, 1, at(20)}, day.grid(), 4).kind, Kind::none);
}

TEST(TvGuideFocus, EdgesOfTheRowsNeverWrap)
{
    const Day day = eveningDay();
    EXPECT_EQ(TvGuideFocusMachine::down({3, 0, at(20)}, day.grid()).kind, Kind::none);
    EXPECT_EQ(TvGuideFocusMachine::up({0, 0, at(20)}, day.grid()).kind, Kind::toToolbar);
    EXPECT_EQ(TvGuideFocusMachine::up({1, 0, at(20)}, day.grid()).focus.row, 0);
}

TEST(TvGuideFocus, PagesStepTheRowsThatFitLessOne)
{
    Day many;
    for (int i = 0; i < 30; ++i)
        many.rows.append(QList<EpgProgramSlice>{slice(i, at(0), at(0, 0, 1))});
    // 600 pixels hold nine whole rows of 64, and one less makes a step of 8. From row 25 that
    // would be 33, which is held at the last row, 29; from row 5 upwards it is held at 0.
    EXPECT_EQ(TvGuideFocusMachine::page({0, 0, {}}, many.grid(), 1, 600, 64).focus.row, 8);
    EXPECT_EQ(TvGuideFocusMachine::page({25, 0, {}}, many.grid(), 1, 600, 64).focus.row, 29);
    EXPECT_EQ(TvGuideFocusMachine::page({29, 0, {}}, many.grid(), 1, 600, 64).kind, Kind::none);
    EXPECT_EQ(TvGuideFocusMachine::page({5, 0, {}}, many.grid(), -1, 600, 64).focus.row, 0);
    // Only one row fits in 100 pixels, which would leave a step of 0; the step is never less than
    // one row.
    EXPECT_EQ(TvGuideFocusMachine::page({5, 0, {}}, many.grid(), 1, 100, 64).focus.row, 6);
}

TEST(TvGuideFocus, PagingAsksForTheNextPageNearTheLoadedEnd)
{
    // The limit is inclusive: 120 less 100 is exactly 20, while 99 leaves 21.
    EXPECT_TRUE(TvGuidePaging::focusNearEnd(100, 120));
    EXPECT_FALSE(TvGuidePaging::focusNearEnd(99, 120));
    EXPECT_TRUE(TvGuidePaging::scrollNearEnd(20));
    EXPECT_FALSE(TvGuidePaging::scrollNearEnd(20.5));
    // The arguments are the rows loaded, the total, the pages asked for so far and whether the end
    // is near. With two pages asked for, 120 rows mean that the second hasn't arrived, while 240
    // mean that it has and a third may follow. Once all 200 of 200 are loaded, nothing more is
    // asked for.
    EXPECT_EQ(TvGuidePaging::nextPageCount(120, 500, 1, true), 2);
    EXPECT_EQ(TvGuidePaging::nextPageCount(120, 500, 1, false), std::nullopt);
    EXPECT_EQ(TvGuidePaging::nextPageCount(120, 500, 2, true), std::nullopt) << "the next page is already asked for";
    EXPECT_EQ(TvGuidePaging::nextPageCount(240, 500, 2, true), 3);
    EXPECT_EQ(TvGuidePaging::nextPageCount(200, 200, 2, true), std::nullopt);
}

TEST(TvGuideFocus, OkActsByTheProgrammesTime)
{
    const QDateTime now = at(12, 10);
    const EpgProgramSlice onAir = slice(1, at(12), at(13));
    const EpgProgramSlice later = slice(2, at(13), at(14));
    const EpgProgramSlice past = slice(3, at(10), at(11));
    // The last argument says whether a replay is possible. It matters only for a programme that is
    // over; without a programme, OK watches the channel.
    EXPECT_EQ(TvGuideFocusMachine::okActionFor(std::nullopt, now, false), TvGuideOkAction::watch);
    EXPECT_EQ(TvGuideFocusMachine::okActionFor(onAir, now, true), TvGuideOkAction::watch);
    EXPECT_EQ(TvGuideFocusMachine::okActionFor(later, now, true), TvGuideOkAction::reminder);
    EXPECT_EQ(TvGuideFocusMachine::okActionFor(past, now, true), TvGuideOkAction::replay);
    EXPECT_EQ(TvGuideFocusMachine::okActionFor(past, now, false), TvGuideOkAction::moreActions);
}

TEST(TvGuideFocus, OkShortPressActivatesALongOneOpensTheActions)
{
    TvGuideOkPress shortPress;
    shortPress.keyDown();
    EXPECT_TRUE(shortPress.keyUp());

    TvGuideOkPress longPress;
    longPress.keyDown();
    EXPECT_TRUE(longPress.holdElapsed());
    // The hold has already opened the actions, so the release that follows must not activate the
    // programme as well.
    EXPECT_FALSE(longPress.keyUp());

    // A release with no press before it does nothing, for instance when the key went down
    // elsewhere. A cancelled press likewise ignores the hold time when it elapses.
    TvGuideOkPress unseen;
    EXPECT_FALSE(unseen.keyUp());
    unseen.keyDown();
    unseen.cancel();
    EXPECT_FALSE(unseen.holdElapsed());
}

TEST(TvGuideFocus, FocusFollowsTheClockOnlyOnWhatAirsNow)
{
    const Day day = eveningDay();
    TvGuideGrid grid = day.grid();
    grid.now = at(20, 45);
    EXPECT_EQ(TvGuideFocusMachine::focusTimeFor(slice(1, at(20), at(21)), grid), std::nullopt);
    EXPECT_EQ(TvGuideFocusMachine::focusTimeFor(slice(1, at(21), at(22)), grid), at(21));
    // The programme began at 23:00 the day before, so its time is held at the day's start, which
    // keeps the focus inside the shown day.
    EXPECT_EQ(TvGuideFocusMachine::focusTimeFor(slice(1, at(23, 0, -1), at(1)), grid), at(0));
    // Landing keeps the asked time of 21:30 and picks the programme around it, from 20:30 to 22:00
    // in row 1.
    EXPECT_EQ(TvGuideFocusMachine::landOnDay({1, 0, {}}, grid, at(21, 30)), (TvGuideFocus{1, 1, at(21, 30)}));
}

} // namespace
