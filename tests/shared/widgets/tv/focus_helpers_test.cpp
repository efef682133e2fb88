#include "shared/theme/view_scopes.h"
#include "shared/widgets/tv/focus_moves.h"
#include "shared/widgets/tv/remote_text_field_keys.h"
#include "shared/widgets/tv/scroll_reveal.h"

#include <gtest/gtest.h>

#include <memory>

TEST(FocusMoves, TheNearestTargetInTheDirectionWinsAndNothingBehindCounts)
{
    const QRectF from(100, 100, 50, 50);
    const QList<QRectF> candidates{
        {200, 100, 50, 50},  // right, same row
        {160, 300, 50, 50},  // right and far below
        {0, 100, 50, 50},    // left
        {100, 0, 50, 50},    // up
        {100, 220, 50, 50},  // down
    };
    EXPECT_EQ(focus_moves::nearestInDirection(from, candidates, FocusDirection::right), 0);
    EXPECT_EQ(focus_moves::nearestInDirection(from, candidates, FocusDirection::left), 2);
    EXPECT_EQ(focus_moves::nearestInDirection(from, candidates, FocusDirection::up), 3);
    EXPECT_EQ(focus_moves::nearestInDirection(from, candidates, FocusDirection::down), 4);
    EXPECT_FALSE(focus_moves::nearestInDirection(from, {{0, 100, 50, 50}}, FocusDirection::right).has_value());

    // A player's layout: Back at the top left, play/pause low and near, the other top buttons far right.
    // Right from Back stays on the top row, and Up from the bottom right corner goes to the button above it.
    const QRectF back(24, 24, 48, 48);
    const QList<QRectF> controls{
        {600, 620, 64, 64},   // play/pause
        {1150, 24, 48, 48},   // stream information, top right
        {1200, 630, 48, 48},  // full screen, bottom right
        {24, 630, 48, 48},    // rewind, bottom left
    };
    EXPECT_EQ(focus_moves::nearestInDirection(back, controls, FocusDirection::right), 1);
    EXPECT_EQ(focus_moves::nearestInDirection(controls[2], controls, FocusDirection::up), 1);
    EXPECT_EQ(focus_moves::nearestInDirection(back, controls, FocusDirection::down), 3);
    // With nothing level in that direction, the nearest off to the side still takes the focus.
    EXPECT_EQ(focus_moves::nearestInDirection(controls[3], {{600, 24, 48, 48}, {1150, 500, 48, 48}}, FocusDirection::right), 1);

    // A chip of a filter bar over a row of one card, then a section whose second card lies under the chip:
    // Down goes to the row just below, Up from that card comes back to the chip above it.
    const QRectF chip(300, 0, 110, 40);
    const QList<QRectF> cards{
        {0, 80, 290, 144},    // the only card of the first section
        {302, 290, 290, 144}, // the second card of the next section
    };
    EXPECT_EQ(focus_moves::nearestInDirection(chip, cards, FocusDirection::down), 0);
    EXPECT_EQ(focus_moves::nearestInDirection(cards[1], {chip, cards[0]}, FocusDirection::up), 1);
}

TEST(FocusMoves, RemovedCardHandsOffOnlyWhenItWasLastAndOwnedTheFocus)
{
    using D = FocusDirection;
    EXPECT_EQ(focus_moves::handOffDirections(true, 3, 2, D::up), (QList<D>{D::left, D::up}));
    EXPECT_EQ(focus_moves::handOffDirections(true, 1, 0, D::up), (QList<D>{D::up}));
    EXPECT_EQ(focus_moves::handOffDirections(true, 1, 0, D::down), (QList<D>{D::down, D::up}));
    EXPECT_TRUE(focus_moves::handOffDirections(true, 3, 0, D::up).isEmpty()) << "a following card takes its place";
    EXPECT_TRUE(focus_moves::handOffDirections(false, 3, 2, D::up).isEmpty());
    EXPECT_TRUE(focus_moves::handOffDirections(true, 3, -1, D::up).isEmpty());
}

TEST(ScrollReveal, AlignmentAndTrailingEdge)
{
    ScrollWindow window{.itemTop = 1000, .itemHeight = 100, .viewportHeight = 500, .offset = 0, .minOffset = 0,
                        .maxOffset = 4000};
    EXPECT_DOUBLE_EQ(scroll_reveal::alignedOffset(window, 0), 1000);
    EXPECT_DOUBLE_EQ(scroll_reveal::alignedOffset(window, 0.5), 800);
    EXPECT_DOUBLE_EQ(scroll_reveal::alignedOffset(window, 1), 600);
    window.itemTop = 50;
    EXPECT_DOUBLE_EQ(scroll_reveal::alignedOffset(window, 0.5), 0) << "clamped at the start";
    // A row whose bottom already shows stays; one past the bottom scrolls just far enough.
    window = {.itemTop = 300, .itemHeight = 150, .viewportHeight = 500, .offset = 0, .minOffset = 0, .maxOffset = 4000};
    EXPECT_DOUBLE_EQ(scroll_reveal::trailingEdgeOffset(window), 0);
    window.itemHeight = 260;
    EXPECT_DOUBLE_EQ(scroll_reveal::trailingEdgeOffset(window), 60);

    // Revealing the whole view: one above the viewport scrolls up to its top, one below down to its
    // bottom, one taller than the viewport to its top, one in view stays.
    window = {.itemTop = 100, .itemHeight = 80, .viewportHeight = 500, .offset = 400, .minOffset = 0, .maxOffset = 4000};
    EXPECT_DOUBLE_EQ(scroll_reveal::revealedOffset(window), 100);
    window.itemTop = 1000;
    EXPECT_DOUBLE_EQ(scroll_reveal::revealedOffset(window), 580);
    window.itemHeight = 700;
    EXPECT_DOUBLE_EQ(scroll_reveal::revealedOffset(window), 1000);
    window = {.itemTop = 500, .itemHeight = 80, .viewportHeight = 500, .offset = 400, .minOffset = 0, .maxOffset = 4000};
    EXPECT_DOUBLE_EQ(scroll_reveal::revealedOffset(window), 400);
}

TEST(RemoteTextFieldKeys, UpAndDownLeaveTheFieldOnlyOnATvWhileItHasTheFocus)
{
    using K = RemoteTextFieldKeys;
    EXPECT_EQ(K::decide(Qt::Key_Up, true, true, true), K::backward);
    EXPECT_EQ(K::decide(Qt::Key_Down, true, true, true), K::forward);
    EXPECT_EQ(K::decide(Qt::Key_Down, true, false, true), K::none) << "off a TV the field moves its caret";
    EXPECT_EQ(K::decide(Qt::Key_Down, true, true, false), K::none) << "focus only inside the field";
    EXPECT_EQ(K::decide(Qt::Key_Down, false, true, true), K::none) << "releases go on";
    EXPECT_EQ(K::decide(Qt::Key_Left, true, true, true), K::none);
    EXPECT_TRUE(K::isSelectKey(Qt::Key_Return));
    EXPECT_FALSE(K::isSelectKey(Qt::Key_Space)) << "Space types a space";
    EXPECT_TRUE(K::isDirectionalKey(Qt::Key_Left));
    EXPECT_TRUE(K::isBackKey(Qt::Key_Escape));
}

TEST(ViewScopes, AViewKnowsWhetherAMarkerScopeStandsAboveIt)
{
    auto scope = std::make_unique<DeriroDedavorScope>();
    QQuickItem middle(scope.get());
    QQuickItem inside(&middle);
    QQuickItem outside;
    EXPECT_TRUE(DeriroDedavorScope::isActive(&inside));
    EXPECT_FALSE(DeriroDedavorScope::isActive(&outside));
    EXPECT_FALSE(InstantFocusFeedback::isActive(&inside));
    ScopeMarkerAttached attached(&outside, &DeriroDedavorScope::isActive);
    EXPECT_FALSE(attached.active());
    outside.setParentItem(&middle);
    EXPECT_TRUE(attached.active());
    outside.setParentItem(nullptr);
}
