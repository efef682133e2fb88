// The rails of the gallery in a real window: focus walks a rail of 10 000 cards with the keyboard
// while only the cards near the view are built, Back returns to the first card, the see-all card ends
// a rail of eleven, and each rail state is shot.
#include "gallery_fixture.h"

#include <gtest/gtest.h>

// Both tests open the same rails page in a window of their own, drive it with keys and read the
// name of the focused item after the presses. The wait for railCard-0 comes first, since a key
// sent before the focus has landed would not start from a known card. Names count from 0, so a
// name also tells the card's place on its rail.
TEST(RailsGalleryGui, FocusWalksTheRailAndOnlyNearbyCardsAreBuilt)
{
    gui::GuiWindow window;
    gallery::ArtworkServer artwork;
    QQuickItem *page = gallery::open(window, artwork, QStringLiteral("rails"));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("railCard-0"); }))
        << window.focusedName().toStdString();
    // The result is not checked: this wait steadies the shot, and the focus checks do not rest on
    // the images.
    gallery::imagesSettled(window, page, 0);
    window.shot(QStringLiteral("rails-first-card-focused"));

    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("railCard-0")) << "Left on the first card stays in the rail";
    for (int index = 1; index <= 12; ++index) {
        window.press(Qt::Key_Right);
        EXPECT_EQ(window.focusedName(), QStringLiteral("railCard-%1").arg(index));
    }
    window.settle(std::chrono::milliseconds(300));
    gallery::imagesSettled(window, page, 0);
    window.shot(QStringLiteral("rails-card-12-focused-centred"));
    const int cards = gallery::built(page, QStringLiteral("railCard-"));
    // The lower bound guards the upper one, as a count of 0 from a prefix that matches nothing
    // would also be below 60.
    EXPECT_GT(cards, 5);
    EXPECT_LT(cards, 60) << "a rail of 10 000 cards builds only what is near the view";

    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("railCard-0"); }))
        << "Back on a card returns to the first one: " << window.focusedName().toStdString();
}

TEST(RailsGalleryGui, TheSeeAllCardEndsARailOfElevenAndTakesFocusLikeAnItem)
{
    gui::GuiWindow window;
    gallery::ArtworkServer artwork;
    QQuickItem *page = gallery::open(window, artwork, QStringLiteral("rails"));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("railCard-0"); }));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("shortCard-0"));
    // The eleven items are shortCard-0 to shortCard-10, so ten presses reach the last one and the
    // eleventh goes on to the see-all card.
    for (int index = 1; index <= 10; ++index)
        window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("shortCard-10"));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("seeAllCard"));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("seeAllCard")) << "Right on the last entry stays";
    window.press(Qt::Key_Return);
    // Exactly 1 means that moving onto the card ran nothing and that Return ran it once.
    EXPECT_EQ(page->property("content").value<QQuickItem *>()->property("seeAllRuns").toInt(), 1);
    gallery::imagesSettled(window, page, 0);
    window.shot(QStringLiteral("rails-see-all-card-focused"));

    window.press(Qt::Key_Down);
    window.press(Qt::Key_Down);
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("rails-channels-loading-and-empty"));
}
