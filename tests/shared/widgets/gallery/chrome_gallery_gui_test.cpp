// The phone catalogue frame in a real window: the chrome slides up with the list, comes back without
// its title when the list moves down far from its top, and shows whole again for a new category.
#include "gallery_fixture.h"

#include <gtest/gtest.h>

TEST(ChromeGalleryGui, TheChromeFollowsTheListAndShowsAgainForANewCategory)
{
    gui::GuiWindow window(QSize(390, 844));
    gallery::ArtworkServer artwork;
    QQuickItem *gallery = gallery::open(window, artwork, QStringLiteral("chrome"));
    QQuickItem *page = gallery->property("content").value<QQuickItem *>();
    QQuickItem *chrome = window.find(QStringLiteral("catalogChrome"));
    QQuickItem *list = window.find(QStringLiteral("chromeContent"));
    ASSERT_TRUE(chrome && list);
    window.settle();
    const double top = list->property("contentY").toDouble();
    EXPECT_EQ(chrome->y(), 0);
    EXPECT_GT(-top, 100) << "the list starts below the chrome";
    window.shot(QStringLiteral("chrome-phone-top"));

    list->setProperty("contentY", top + 30);
    window.settle();
    EXPECT_EQ(chrome->y(), -30) << "near the top the chrome moves with the list";
    list->setProperty("contentY", top + 3000);
    window.settle();
    EXPECT_DOUBLE_EQ(chrome->y(), -chrome->height());
    window.shot(QStringLiteral("chrome-phone-scrolled-hidden"));
    list->setProperty("contentY", top + 2950);
    ASSERT_TRUE(window.waitUntil([&] { return !page->property("layout").value<QObject *>()->property("chrome").value<QObject *>()->property("settling").toBool(); }));
    window.settle();
    const double titleHeight = page->property("layout").value<QObject *>()->property("chrome").value<QObject *>()->property("titleHeight").toDouble();
    EXPECT_GT(titleHeight, 40);
    EXPECT_EQ(chrome->y(), -titleHeight) << "the controls came back, the title stays hidden";
    window.shot(QStringLiteral("chrome-phone-controls-back"));

    page->setProperty("category", QStringLiteral("FR| Action"));
    window.settle();
    EXPECT_EQ(chrome->y(), 0) << "a new category shows the whole chrome";
}

// The header's controls with the keyboard: Tab walks the search field, the category selector, the chip
// that opens a choice and the icon button, never the static chip; typing shows the clear glyph,
// Enter submits, Select toggles the chip and the button.
TEST(ChromeGalleryGui, TheHeaderControlsAreWalkedAndUsedWithTheKeyboard)
{
    gui::GuiWindow window(QSize(390, 844));
    gallery::ArtworkServer artwork;
    QQuickItem *gallery = gallery::open(window, artwork, QStringLiteral("chrome"));
    QQuickItem *page = gallery->property("content").value<QQuickItem *>();
    QQuickItem *clear = window.find(QStringLiteral("catalogSearchClear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isVisible()) << "no clear glyph on an empty field";

    window.press(Qt::Key_Tab);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("catalogSearch")); }));
    window.type(QStringLiteral("nord"));
    EXPECT_EQ(page->property("query").toString(), QStringLiteral("nord"));
    EXPECT_TRUE(clear->isVisible());
    window.press(Qt::Key_Return);
    EXPECT_EQ(page->property("submitted").toString(), QStringLiteral("nord"));
    window.settle();
    window.shot(QStringLiteral("chrome-phone-search-typed"));

    window.press(Qt::Key_Tab);
    EXPECT_EQ(window.focusedName(), QStringLiteral("catalogCategory"));
    window.press(Qt::Key_Tab);
    EXPECT_EQ(window.focusedName(), QStringLiteral("chipSort"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return page->property("recentFirst").toBool(); }));
    window.press(Qt::Key_Tab);
    EXPECT_EQ(window.focusedName(), QStringLiteral("buttonFavourites")) << "the static chip takes no focus";
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return page->property("favouritesOnly").toBool(); }));
    window.settle(std::chrono::milliseconds(250));
    window.shot(QStringLiteral("chrome-phone-controls-on"));
    window.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window.focusedName(), QStringLiteral("chipSort"));
}
