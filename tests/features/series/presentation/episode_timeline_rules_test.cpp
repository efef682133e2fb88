/*
 * Checks the layout of the episode cards and how the arrow keys move between them. The window
 * decides the number of columns, the columns and gaps decide the width of a card, and the key rule
 * works on card indexes in the same row by row order. A key gives the index of a card or one of
 * three special values for staying or leaving the list upwards or downwards.
 */
#include "features/series/presentation/episode_timeline_rules.h"

#include <gtest/gtest.h>

TEST(EpisodeTimelineRules, OnlyANativeTabletShowsTheEpisodesInColumns)
{
    struct Case {
        WindowInfo window;
        int columns;
    };
    // A touch tablet gets 3 columns when wider than tall and 2 otherwise. A phone, a TV and a
    // window of a desktop system keep one column, even at 1000 x 700, where a touch tablet would
    // have three.
    const Case cases[] = {
        {{390, 844, PlatformKind::touch, false}, 1},
        {{1000, 700, PlatformKind::touch, false}, 3},
        {{700, 1000, PlatformKind::touch, false}, 2},
        {{600, 900, PlatformKind::touch, false}, 2},
        {{1023, 800, PlatformKind::touch, false}, 3},
        // The shorter side of 1024 makes a desktop, whatever the width.
        {{1366, 1024, PlatformKind::touch, false}, 1},
        {{1000, 700, PlatformKind::touch, true}, 1},
        // A tablet-sized window of a system without touch input.
        {{1000, 700, PlatformKind::windows, false}, 1},
        {{800, 1000, PlatformKind::otherDesktop, false}, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EpisodeTimelineRules::seasonEpisodeColumns(ResponsiveDimens(c.window)), c.columns)
            << c.window.width << "x" << c.window.height << (c.window.platform == PlatformKind::touch ? " touch" : " desktop")
            << (c.window.isTV ? " tv" : "");
}

TEST(EpisodeTimelineRules, CardsShareTheRoomLessTheGapsBetweenThem)
{
    // Three cards have two gaps of 20 between them, so 40 is taken from 936 before dividing by
    // three. One card has no gap and takes the full width.
    EXPECT_DOUBLE_EQ(EpisodeTimelineRules::cardWidth(936, 3, 20), (936 - 40) / 3.0);
    EXPECT_DOUBLE_EQ(EpisodeTimelineRules::cardWidth(636, 2, 20), 308);
    EXPECT_DOUBLE_EQ(EpisodeTimelineRules::cardWidth(358, 1, 20), 358);
    // The two gaps need 40 of the 30 available, so the bare formula would give a negative width.
    EXPECT_DOUBLE_EQ(EpisodeTimelineRules::cardWidth(30, 3, 20), 0) << "no room left gives no negative width";
}

TEST(EpisodeTimelineRules, ArrowsWalkTheRowsAndLeaveAtTheirEnds)
{
    // The three special values share the return type with card indexes, so the table names them
    // instead of writing numbers.
    constexpr int up = EpisodeTimelineRules::kLeaveUp;
    constexpr int down = EpisodeTimelineRules::kLeaveDown;
    constexpr int stay = EpisodeTimelineRules::kStay;
    struct Case {
        int index;
        int count;
        int columns;
        int key;
        int target;
    };
    // Seven cards in three columns: rows 0-2, 3-5 and 6 alone.
    const Case cases[] = {
        {0, 7, 3, Qt::Key_Right, 1}, {2, 7, 3, Qt::Key_Right, stay}, {3, 7, 3, Qt::Key_Left, stay}, {4, 7, 3, Qt::Key_Left, 3},
        {6, 7, 3, Qt::Key_Right, stay}, {1, 7, 3, Qt::Key_Up, up},    {4, 7, 3, Qt::Key_Up, 1},     {1, 7, 3, Qt::Key_Down, 4},
        {4, 7, 3, Qt::Key_Down, 6},     {5, 7, 3, Qt::Key_Down, 6},   {6, 7, 3, Qt::Key_Down, down}, {6, 7, 3, Qt::Key_Up, 3},
        // One column: Up and Down walk the cards, Left and Right stay.
        {0, 3, 1, Qt::Key_Down, 1},     {2, 3, 1, Qt::Key_Down, down}, {0, 3, 1, Qt::Key_Up, up},    {1, 3, 1, Qt::Key_Right, stay},
        // Two full rows of two: Down from the last row leaves.
        {2, 4, 2, Qt::Key_Down, down},  {3, 4, 2, Qt::Key_Up, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EpisodeTimelineRules::keyTarget(c.index, c.count, c.columns, c.key), c.target)
            << "card " << c.index << " of " << c.count << " in " << c.columns << " columns, key " << c.key;
}
