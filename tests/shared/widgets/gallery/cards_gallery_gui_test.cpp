// Media cards in a real window: artwork ready through the image cache, still loading, broken and
// missing, the marks and badges, the overlay title of a focused poster, channel cards, the themed
// scope, provider badges, title treatments and backdrops.
#include "gallery_fixture.h"

#include <gtest/gtest.h>

TEST(CardsGalleryGui, EveryCardStateShowsArtworkOrItsPlaceholderNeverABlank)
{
    gui::GuiWindow window;
    gallery::ArtworkServer artwork;
    QQuickItem *page = gallery::open(window, artwork, QStringLiteral("cards"));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("cardReady"); }));
    // The slow address stays loading; everything else is ready or failed.
    ASSERT_TRUE(gallery::imagesSettled(window, page, 1));

    // Searches only below the named card, because part names such as cardPlaceholder occur in
    // several cards. A missing card or part gives false, so an EXPECT_FALSE also passes when the
    // part was never built.
    const auto visible = [&](const QString &card, const QString &part) {
        QQuickItem *item = window.find(card);
        // Held in a std::function because the search calls itself, and a lambda stored in auto
        // cannot name itself in its own initializer.
        std::function<QQuickItem *(QQuickItem *)> find = [&](QQuickItem *node) -> QQuickItem * {
            if (node->objectName() == part)
                return node;
            for (QQuickItem *child : node->childItems())
                if (QQuickItem *found = find(child))
                    return found;
            return nullptr;
        };
        QQuickItem *found = item ? find(item) : nullptr;
        return found && found->isVisible();
    };
    EXPECT_TRUE(visible(QStringLiteral("cardReady"), QStringLiteral("cardArtwork")));
    EXPECT_TRUE(visible(QStringLiteral("cardBrokenImage"), QStringLiteral("cardPlaceholder")));
    EXPECT_TRUE(visible(QStringLiteral("cardNoImage"), QStringLiteral("cardPlaceholder")));
    EXPECT_TRUE(visible(QStringLiteral("cardNoImage"), QStringLiteral("cardOverlayTitle")))
        << "a card without artwork keeps its title over the placeholder";
    // Loading is not failure: the slow address gives no answer while the test runs, so the
    // placeholder must stay away here although the broken and missing images show it.
    EXPECT_FALSE(visible(QStringLiteral("cardLoading"), QStringLiteral("cardPlaceholder")));
    EXPECT_TRUE(visible(QStringLiteral("cardMarks"), QStringLiteral("cardRating")));
    EXPECT_TRUE(visible(QStringLiteral("cardMarks"), QStringLiteral("cardProgress")));
    EXPECT_TRUE(visible(QStringLiteral("cardChannel"), QStringLiteral("cardBadge")));
    EXPECT_TRUE(visible(QStringLiteral("cardReady"), QStringLiteral("cardOverlayTitle"))) << "the focused poster shows its title";
    window.shot(QStringLiteral("cards-states"));

    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("cardLoading"));
    // The title fades instead of vanishing at once, so its visibility is read after a pause; read
    // right after the key press it could still count as visible.
    window.settle(std::chrono::milliseconds(300));
    EXPECT_FALSE(visible(QStringLiteral("cardReady"), QStringLiteral("cardOverlayTitle")))
        << "the overlay title fades once the poster loses focus";

    // Content height less view height is the furthest scroll offset: content 2000 high in a view
    // of 720 ends at contentY 1280. The pause lets the lower sections draw before the shot.
    QQuickItem *flick = page->property("content").value<QQuickItem *>()->property("flickable").value<QQuickItem *>();
    flick->setProperty("contentY", flick->property("contentHeight").toDouble() - flick->height());
    window.settle(std::chrono::milliseconds(500));
    window.shot(QStringLiteral("cards-badges-titles-backdrops"));
}
