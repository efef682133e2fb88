// The version picker in a real window: it opens on the best version, the keys walk its cards in their
// sorted order, Enter gives the chosen version back, and Back gives nothing back.
#include "gallery_fixture.h"

#include <gtest/gtest.h>

namespace {

QString lastChoice(QQuickItem *page)
{
    return page->property("lastChoice").toString();
}

} // namespace

TEST(SourcesGalleryGui, ThePickerStartsOnTheCurrentVersionWalksTheSortedCardsAndGivesTheChoiceBack)
{
    gui::GuiWindow window;
    gallery::ArtworkServer artwork;
    QQuickItem *gallery = gallery::open(window, artwork, QStringLiteral("sources"));
    QQuickItem *page = gallery->property("content").value<QQuickItem *>();
    gallery::imagesSettled(window, page, 0);
    window.shot(QStringLiteral("sources-cards"));

    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("openSourcePicker"); }));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("sourcePicker")); }));
    // Sorted: 4K VF (2), FHD VOSTFR (1, current), FHD EN (4), SD (3), HDCAM (5).
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceCard-1")) << "the focus starts on the version playing now";
    window.settle(std::chrono::milliseconds(400));
    gallery::imagesSettled(window, page, 0);
    window.shot(QStringLiteral("sources-picker-open"));

    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceCard-0"));
    for (int card = 1; card <= 4; ++card) {
        window.press(Qt::Key_Down);
        EXPECT_EQ(window.focusedName(), QStringLiteral("sourceCard-%1").arg(card));
    }
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourcePickerCancel"));
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceCard-4"));
    window.press(Qt::Key_Up, Qt::NoModifier, 2);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return lastChoice(page) != QStringLiteral("none yet"); }));
    EXPECT_EQ(lastChoice(page), QStringLiteral("4")) << "the third card is the English FHD version";
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("openSourcePicker"); }))
        << "closing gives the focus back";

    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("sourcePicker")); }));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return lastChoice(page) == QStringLiteral("dismissed"); }));
}

// The TV form of the cards: Down walks them from the picker's button; only the recommended card shows
// the hint line, and a card in the desktop form never does.
TEST(SourcesGalleryGui, TheTvCardsShowTheBestMatchHintOnlyOnTheRecommendedCard)
{
    // Tall enough for every card: the arrows move only to views inside the window.
    gui::GuiWindow window(QSize(1280, 1200));
    gallery::ArtworkServer artwork;
    gallery::open(window, artwork, QStringLiteral("sources"));
    const auto hintShown = [&](const QString &card) {
        QQuickItem *item = window.find(card);
        for (QQuickItem *hint : item->findChildren<QQuickItem *>(QStringLiteral("bestMatchHint")))
            return hint->isVisible();
        return false;
    };

    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("openSourcePicker"); }));
    for (const char *card : {"tvCardRecommended", "tvCardCurrent", "tvCardPlain"}) {
        window.press(Qt::Key_Down);
        EXPECT_EQ(window.focusedName(), QLatin1String(card));
    }
    EXPECT_TRUE(hintShown(QStringLiteral("tvCardRecommended")));
    EXPECT_FALSE(hintShown(QStringLiteral("tvCardCurrent")));
    EXPECT_FALSE(hintShown(QStringLiteral("tvCardPlain")));
    EXPECT_FALSE(hintShown(QStringLiteral("cardRecommended"))) << "the desktop form has no hint line";
    window.press(Qt::Key_Up, Qt::NoModifier, 2);
    EXPECT_EQ(window.focusedName(), QStringLiteral("tvCardRecommended"));
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("sources-cards-tv"));
}
