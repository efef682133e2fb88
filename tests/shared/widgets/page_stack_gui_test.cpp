// Pages over the main layout, by keys in the real player: the window resized while a page covers the
// layout rebuilds the tab beneath for the new size, and Back from the page still lands on the card the
// page was opened from, in sight.
#include "core/input/focus_rules.h"
#include "core/navigation/navigation_index.h"

#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "gui/signed_in_suite.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class PageStackGui : public gui::SignedInSuite {
protected:
    // Runs after a failed ASSERT too, so a case that stops halfway does not leave the window at a
    // phone size.
    void TearDown() override { window().resize(gui::GuiWindow::kDesktopSize); }
    // Gives -1 when the navigator is not found. That matches neither depth waited for below, so
    // the test times out with a failure instead of dereferencing null.
    int depth() const
    {
        QQuickItem *navigator = window().find(QStringLiteral("appNavigator"));
        return navigator ? navigator->property("depth").toInt() : -1;
    }
};

} // namespace

TEST_F(PageStackGui, BackFromAPageOpenedBeforeAResizeLandsOnItsCardInSight)
{
    struct Case {
        int destination;
        QSize opened;
        QSize closed;
    };
    // The first two cases cross between phone and desktop width, once in each direction. The third
    // stays wide, from 1920 to 800, and ends taller than it is broad.
    const QList<Case> cases{{NavigationIndex::movies, QSize(390, 844), gui::GuiWindow::kDesktopSize},
                            {NavigationIndex::series, gui::GuiWindow::kDesktopSize, QSize(390, 844)},
                            {NavigationIndex::series, QSize(1920, 1080), QSize(800, 1000)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.destination << " opened at " << c.opened.width() << ", closed at " << c.closed.width());
        // The case before left the window at its closing size, so each one starts again from the
        // desktop size and the home tab.
        window().resize(gui::GuiWindow::kDesktopSize);
        ASSERT_TRUE(gui::backToHomeTab(window()));
        ASSERT_TRUE(gui::pressToDestination(window(), c.destination));
        window().press(Qt::Key_Down);
        window().resize(c.opened);
        ASSERT_TRUE(window().waitUntil([&] { return FocusRules::isFocusVisible(window().focusedItem()); }, 10s));
        // The card is remembered by name, not by pointer: the resize under the page rebuilds the
        // tab, so the item focused now may no longer exist on return.
        const QString card = window().focusedName();
        ASSERT_TRUE(card.startsWith(QLatin1String("movieCard-")) || card.startsWith(QLatin1String("seriesCard-"))) << card.toStdString();

        window().press(Qt::Key_Return);
        // Depth 2 is the page on top of the main layout; Back has to bring it to 1 again.
        ASSERT_TRUE(window().waitUntil([&] { return depth() == 2; }, 10s));
        window().waitUntilArrived();
        // The resize has to happen while the page still covers the layout, and it gets time to
        // settle before Back, or the rebuilt tab would not be what Back uncovers.
        window().resize(c.closed);
        window().settle(800ms);
        window().press(Qt::Key_Escape);
        ASSERT_TRUE(window().waitUntil([&] { return depth() == 1; }, 10s));
        window().waitUntilArrived();
        // These are EXPECTs so that the screenshot is still taken when the focus is wrong.
        EXPECT_TRUE(window().waitUntil([&] { return window().focusedName() == card; }, 5s)) << window().focusedName().toStdString();
        EXPECT_TRUE(FocusRules::isFocusVisible(window().focusedItem())) << window().focusedName().toStdString();
        window().shot(QStringLiteral("page-stack-back-after-resize-%1-%2").arg(c.destination).arg(c.closed.width()));
    }
}
