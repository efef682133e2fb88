// The top bar on its own in a real window: its compact pills, the selection
// that plays forward on the newly selected item and backward on the old one (at once with reduced
// motion, and not at all for an item selected when the bar appears), the focus signal of its items,
// and a bar without items that keeps only its ends.
#include "app/main_layout/top_navigation_items.h"
#include "core/navigation/navigation_index.h"
#include "gui/gui_window.h"
#include "shared/theme/app_motion.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Callers check the result for null before using the bar. The width of 1240 fits inside the
// 1280-wide windows opened by the tests below.
QQuickItem *loadBar(gui::GuiWindow &window, const QVariantList &items, int currentIndex)
{
    return window.loadType(QStringLiteral("TopNavigation"), {{QStringLiteral("items"), items},
                                                             {QStringLiteral("currentIndex"), currentIndex},
                                                             {QStringLiteral("compact"), true},
                                                             {QStringLiteral("width"), 1240}});
}

double selectionOf(const QQuickItem *item)
{
    return item->property("selection").toDouble();
}

// What playUntil saw of one item across its samples. `between` latches: selections of 0, 0.4, 1
// leave it true, while a jump straight from 0 to 1 leaves it false.
struct Played {
    bool between = false;
    double highestIconScale = 0;
};

// Follows the items frame by frame until the selection of each reaches its end.
std::vector<Played> playUntil(gui::GuiWindow &window, const std::vector<std::pair<QQuickItem *, double>> &ends)
{
    std::vector<Played> played(ends.size());
    // Each poll samples every item, including those already at their end, so a late icon scale
    // peak still counts. The entries of `played` keep the order of `ends`.
    const bool reached = window.waitUntil([&] {
        bool all = true;
        for (size_t at = 0; at < ends.size(); ++at) {
            const double now = selectionOf(ends[at].first);
            played[at].between = played[at].between || (now > 0 && now < 1);
            played[at].highestIconScale = std::max(played[at].highestIconScale, ends[at].first->property("iconScale").toDouble());
            // Exact comparison: an animation that stops at 0.999 never counts as finished, and the
            // wait fails.
            all = all && now == ends[at].second;
        }
        return all;
    });
    // Non-fatal, so after a timeout the caller still gets what was sampled.
    EXPECT_TRUE(reached);
    return played;
}

} // namespace

TEST(TopNavigationGui, SelectingAnotherDestinationPlaysForwardThereAndBackwardOnTheOldItem)
{
    gui::GuiWindow window(QSize(1280, 720));
    QQuickItem *bar = loadBar(window, TopNavigationItems::asVariants(false), NavigationIndex::liveTv);
    ASSERT_NE(bar, nullptr);
    QQuickItem *live = window.find(QStringLiteral("LiveNavNode"));
    QQuickItem *movies = window.find(QStringLiteral("MoviesNavNode"));
    ASSERT_TRUE(live && movies);
    EXPECT_EQ(selectionOf(live), 1.0) << "selected when it appears: no animation from idle";
    EXPECT_EQ(selectionOf(movies), 0.0);
    EXPECT_EQ(window.find(QStringLiteral("topBarNavigationPill"))->height(), 48);
    EXPECT_LE(window.find(QStringLiteral("topBarNavigationPill"))->width(), 760);
    window.settle();
    window.shot(QStringLiteral("home-top-bar-live"));

    bar->setProperty("currentIndex", NavigationIndex::movies);
    // Movies is entry 0 and rises from 0 to 1; Live TV is entry 1 and falls from 1 to 0.
    const std::vector<Played> played = playUntil(window, {{movies, 1.0}, {live, 0.0}});
    EXPECT_TRUE(played[0].between);
    EXPECT_GT(played[0].highestIconScale, 1.08) << "the glyph pops on its way";
    EXPECT_DOUBLE_EQ(movies->property("iconScale").toDouble(), 1.0) << "and settles back";
    EXPECT_TRUE(played[1].between) << "the old item plays backward";
    window.shot(QStringLiteral("home-top-bar-movies"));

    AppMotion::instance().setReduced(true);
    bar->setProperty("currentIndex", NavigationIndex::liveTv);
    // One pass of the event loop and no wait: with reduced motion the selection must already be at
    // its end, where an animation would still be under way.
    QCoreApplication::processEvents();
    EXPECT_EQ(selectionOf(live), 1.0);
    EXPECT_EQ(selectionOf(movies), 0.0);
    // The motion setting belongs to a shared instance, so it is put back for whatever runs next in
    // this process. The checks above are EXPECTs, which do not return early and skip this.
    AppMotion::instance().setReduced(false);
}

TEST(TopNavigationGui, EachItemThatGainsTheFocusSaysSoOnce)
{
    gui::GuiWindow window(QSize(1280, 720));
    QQuickItem *bar = loadBar(window, TopNavigationItems::asVariants(false), NavigationIndex::home);
    ASSERT_NE(bar, nullptr);
    // Connected before the first focus change, so that one is counted too.
    QSignalSpy focused(bar, SIGNAL(navigationFocused()));
    window.find(QStringLiteral("homeTab"))->forceActiveFocus();
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("homeTab"); }));
    window.press(Qt::Key_Right, Qt::NoModifier, 2);
    EXPECT_EQ(window.focusedName(), QStringLiteral("MoviesNavNode"));
    // One signal for homeTab, then one for each of the two Right presses, the last landing on
    // Movies: 1 + 2 = 3.
    EXPECT_EQ(focused.size(), 3);
    // Moves the focus out of the bar to the window's root item, so an item loses it and none gains
    // it.
    window.window()->contentItem()->forceActiveFocus();
    window.settle();
    EXPECT_EQ(focused.size(), 3) << "losing the focus says nothing";
}

TEST(TopNavigationGui, ABarWithoutItemsKeepsOnlyItsEnds)
{
    gui::GuiWindow window(QSize(1280, 720));
    // The empty list goes in with the same width and compact form as in the other tests, so only
    // the items differ.
    ASSERT_NE(loadBar(window, {}, NavigationIndex::home), nullptr);
    window.settle();
    EXPECT_FALSE(window.find(QStringLiteral("topBarNavigationPill"))->isVisible());
    EXPECT_TRUE(window.find(QStringLiteral("topBarTrailingPill"))->isVisible());
    EXPECT_TRUE(window.find(QStringLiteral("profileButton"))->isVisible());
    window.shot(QStringLiteral("home-top-bar-empty"));
}
