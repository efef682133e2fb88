// Tab and Backtab along a page taller than the window: the page scrolls to show each box they focus.
#include "shared/widgets/tv/tab_focus_reveal.h"

#include "gui/gui_window.h"
#include "test_locations.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

// The focused item lies wholly inside the window.
bool focusedShows(gui::GuiWindow &window)
{
    // Read afresh on each call, so a wait that polls this function follows the focus and the
    // scrolling as they go on.
    QQuickItem *item = window.focusedItem();
    if (!item)
        return false;
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // Only the top and bottom edges count, with half a pixel of slack for fractional scroll
    // positions: in a window 600 high, a bottom edge at 600.4 passes and one at 601 fails.
    return rect.top() >= -0.5 && rect.bottom() <= window.window()->height() + 0.5;
}

} // namespace

TEST(TabFocusReveal, TabAndBacktabScrollTheFocusedBoxIntoView)
{
    TabFocusReveal::instance().install();
    gui::GuiWindow window(QSize(800, 600));
    window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/TallPage.qml")));
    QQuickItem *page = window.find(QStringLiteral("page"));
    ASSERT_NE(page, nullptr);
    // The loop below expects box1 after the first Tab, so the focus has to start here.
    ASSERT_EQ(window.focusedName(), QStringLiteral("box0"));

    for (int box = 1; box < 12; ++box) {
        window.press(Qt::Key_Tab);
        ASSERT_EQ(window.focusedName(), QStringLiteral("box%1").arg(box));
        EXPECT_TRUE(window.waitUntil([&] { return focusedShows(window); }, std::chrono::seconds(2))) << "box " << box;
    }
    // Had all boxes fitted without scrolling, the checks in the loop would have passed and proved
    // nothing about the reveal.
    EXPECT_GT(page->property("contentY").toDouble(), 0);
    window.shot(QStringLiteral("tab-reveal-last-box"));

    window.press(Qt::Key_Tab);
    ASSERT_EQ(window.focusedName(), QStringLiteral("box0")) << "the chain wraps around";
    EXPECT_TRUE(window.waitUntil([&] { return focusedShows(window); }, std::chrono::seconds(2)));
    window.press(Qt::Key_Backtab);
    ASSERT_EQ(window.focusedName(), QStringLiteral("box11"));
    EXPECT_TRUE(window.waitUntil([&] { return focusedShows(window); }, std::chrono::seconds(2)));
}
