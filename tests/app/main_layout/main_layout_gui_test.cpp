// The main layout in the real application window: every destination reached with the keyboard through
// the top navigation, Back stepping out of a destination and back to Home, the exit message on Home and
// the second Back that closes the window, and the bottom bar of a phone-sized window, whose taps reach
// nothing beneath it.
#include "app/main_layout/top_navigation_items.h"
#include "core/config/feature_flags.h"
#include "core/input/double_back_exit.h"
#include "core/input/focus_rules.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "gui/background_build_hold.h"
#include "gui/exit_message_check.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using namespace std::chrono_literals;

namespace {

constexpr QSize kPhoneSize(390, 844);

bool snackBarShows(gui::GuiWindow &window, const QString &text)
{
    QQuickItem *bar = window.find(QStringLiteral("snackBar"));
    if (!bar)
        return false;
    QQuickItem *host = bar->parentItem();
    return host && host->property("showing").toBool() && host->property("currentText").toString() == text;
}

void startOnHome(gui::GuiWindow &window, const DevBackendProcess &backend)
{
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    ASSERT_TRUE(gui::startInProfile(window, backend));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("homeTab"); }))
        << window.focusedName().toStdString();
}

void showPhoneBar(gui::GuiWindow &window)
{
    window.resize(kPhoneSize);
    ASSERT_TRUE(window.waitUntil([&] {
        QQuickItem *bar = window.find(QStringLiteral("mobileBottomNav"));
        return bar && bar->isVisible();
    }));
}

QPointF sceneCentre(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// Where `item` stands once it no longer moves from one frame to the next (the bar slides into place
// after a resize), or nothing when it never stops.
std::optional<QPointF> stillCentre(gui::GuiWindow &window, const QQuickItem *item)
{
    QPointF centre(-1, -1);
    const bool still = window.waitUntil([&] {
        window.settle(std::chrono::milliseconds(0));
        const QPointF now = sceneCentre(item);
        return std::exchange(centre, now) == now;
    });
    return still ? std::optional(centre) : std::nullopt;
}

bool tapWhenStill(gui::GuiWindow &window, const QString &slotName)
{
    QQuickItem *slot = window.find(slotName);
    const std::optional<QPointF> centre = slot ? stillCentre(window, slot) : std::nullopt;
    if (!centre)
        return false;
    QTest::mouseClick(window.window(), Qt::LeftButton, Qt::NoModifier, centre->toPoint());
    window.settle();
    return true;
}

} // namespace

TEST(MainLayoutGui, KeyboardWalksEveryDestinationThroughTheTopNavigation)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("homeHeader")));
    EXPECT_EQ(window.find(QStringLiteral("homeHeader"))->height(), 68) << "compact on a 1280 by 720 window";
    window.shot(QStringLiteral("main-layout-desktop-home"));

    const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
    for (int position = 1; position < items.size(); ++position) {
        const TopNavigationItem &item = items.at(position);
        SCOPED_TRACE(item.focusName.toStdString());
        window.press(Qt::Key_Right, Qt::NoModifier, position);
        EXPECT_EQ(window.focusedName(), item.focusName);
        EXPECT_TRUE(window.focusIsInside(QStringLiteral("homeHeader")));

        window.press(Qt::Key_Return);
        EXPECT_EQ(NavigationIndex::instance().currentIndex(), item.destination);
        // Home's header went away with Home: the focus moved to the layout's own item.
        EXPECT_EQ(window.focusedName(), item.focusName);
        EXPECT_TRUE(window.focusIsInside(QStringLiteral("topNavigation")));
        window.shot(QStringLiteral("main-layout-desktop-%1").arg(item.destination));

        window.press(Qt::Key_Down);
        EXPECT_TRUE(window.focusIsInside(QStringLiteral("page-%1").arg(item.destination)));
        if (item.destination == NavigationIndex::search) {
            // The search page takes Down into its query field, and Up out of it.
            EXPECT_EQ(window.focusedName(), QStringLiteral("searchField"));
            window.press(Qt::Key_Up);
        } else if (item.destination == NavigationIndex::sportHub) {
            // The Sport hub takes Down to its filters or its first event, and Back to the top navigation.
            EXPECT_NE(window.focusedName(), QStringLiteral("destinationBody"));
            window.press(Qt::Key_Escape);
        } else if (item.destination == NavigationIndex::liveTv || item.destination == NavigationIndex::movies
                   || item.destination == NavigationIndex::series) {
            // Live TV, Movies and Series step back from their rows or cards to their categories, then to
            // the top navigation.
            EXPECT_NE(window.focusedName(), QStringLiteral("destinationBody"));
            for (int presses = 0; presses < 3 && window.focusedName() != item.focusName; ++presses)
                window.press(Qt::Key_Escape);
        } else {
            // A page with a way on lands on it at once; the others on their body.
            EXPECT_EQ(window.focusedName(), item.destination == NavigationIndex::settings ? QStringLiteral("settings.tv.category.sources")
                                                                                          : QStringLiteral("destinationBody"));
            window.press(Qt::Key_Escape);
        }
        EXPECT_EQ(window.focusedName(), item.focusName);
        EXPECT_EQ(NavigationIndex::instance().currentIndex(), item.destination);
        if (position + 1 == items.size()) {
            // The new-seasons bell closes the bar on the right, before the clock; Back from it steps
            // back to Home as from the items.
            window.press(Qt::Key_Right);
            EXPECT_EQ(window.focusedName(), QStringLiteral("layoutNewSeasonsBell"));
            window.press(Qt::Key_Left);
            EXPECT_EQ(window.focusedName(), item.focusName);
            window.press(Qt::Key_Right);
        }

        window.press(Qt::Key_Escape);
        EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::home);
        EXPECT_EQ(window.focusedName(), QStringLiteral("homeTab"));
        EXPECT_TRUE(window.focusIsInside(QStringLiteral("homeHeader")));
        EXPECT_FALSE(snackBarShows(window, AppTexts::instance().table().pressBackAgainToExit()));
    }

    // Home's first rail below its header, then Back to its header, then Back with nothing left to claim it.
    window.press(Qt::Key_Down);
    EXPECT_TRUE(window.focusedName().startsWith(QStringLiteral("homeCard."))) << window.focusedName().toStdString();
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("page-0")));
    window.press(Qt::Key_Escape);
    EXPECT_EQ(window.focusedName(), QStringLiteral("homeTab"));
    window.press(Qt::Key_Escape);
    EXPECT_TRUE(snackBarShows(window, AppTexts::instance().table().pressBackAgainToExit()));
    window.shot(QStringLiteral("main-layout-desktop-exit-message"));
}

// Home's header comes back with Home holding the item it was left by: choosing Home in the layout's bar
// must still leave the focus on Home's item.
TEST(MainLayoutGui, HomeChosenInTheBarTakesTheFocusToItsOwnItem)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    const TopNavigationItem liveTv = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled()).at(1);
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), liveTv.focusName);
    window.press(Qt::Key_Return);
    ASSERT_EQ(NavigationIndex::instance().currentIndex(), liveTv.destination);
    ASSERT_TRUE(window.focusIsInside(QStringLiteral("topNavigation")));

    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("navHome"));
    window.press(Qt::Key_Return);
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::home);
    EXPECT_EQ(window.focusedName(), QStringLiteral("homeTab"));
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("homeHeader")));
}

TEST(MainLayoutGui, BackTwiceOnHomeClosesTheWindow)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(snackBarShows(window, AppTexts::instance().table().pressBackAgainToExit()));
    EXPECT_TRUE(window.window()->isVisible());
    // Closing the window is what makes the host stop the application and end the process.
    window.press(Qt::Key_Escape);
    EXPECT_TRUE(window.waitUntil([&] { return !window.window()->isVisible(); }));
    EXPECT_TRUE(window.stopPlayer());
}

TEST(MainLayoutGui, TheExitMessageOnHomeShowsExactlyAsLongAsASecondBackQuits)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    const QString message = AppTexts::instance().table().pressBackAgainToExit();
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(snackBarShows(window, message));
    EXPECT_TRUE(gui::secondBackAgreesWithTheMessage(window, [&] { return snackBarShows(window, message); }));
    if (!window.window()->isVisible())
        EXPECT_TRUE(window.stopPlayer());
}

// A destination's form may be rebuilt for the new width, under the focus: after each resize the focus is
// on a control in sight, on every destination.
TEST(MainLayoutGui, AfterEachResizeTheFocusIsInSightOnEveryDestination)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
    for (const TopNavigationItem &item : items) {
        SCOPED_TRACE(item.focusName.toStdString());
        ASSERT_TRUE(gui::backToHomeTab(window));
        if (item.destination != NavigationIndex::home)
            ASSERT_TRUE(gui::pressToDestination(window, item.destination));
        window.press(Qt::Key_Down);
        for (const QSize size : {kPhoneSize, QSize(800, 1000), gui::GuiWindow::kDesktopSize}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
            window.resize(size);
            window.settle(300ms);
            EXPECT_TRUE(window.waitUntil([&] { return FocusRules::isFocusVisible(window.focusedItem()); }, 5s))
                << window.focusedName().toStdString();
            window.shot(QStringLiteral("main-layout-resized-%1-%2").arg(item.destination).arg(size.width()));
        }
    }
}

TEST(MainLayoutGui, ReselectingOrLeavingKeepsTheThreeMostRecentDestinations)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    for (int destination : {NavigationIndex::liveTv, NavigationIndex::movies, NavigationIndex::series})
        NavigationIndex::instance().setCurrentIndex(destination);
    EXPECT_EQ(window.find(QStringLiteral("destination-3"))->property("page").value<QQuickItem *>(), nullptr)
        << "built over the frames after the switch";
    window.settle();
    EXPECT_EQ(window.find(QStringLiteral("page-0")), nullptr);
    EXPECT_NE(window.find(QStringLiteral("page-1")), nullptr);
    EXPECT_NE(window.find(QStringLiteral("page-2")), nullptr);
    EXPECT_NE(window.find(QStringLiteral("page-3")), nullptr);
    window.press(Qt::Key_Escape);
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::home);
    EXPECT_NE(window.find(QStringLiteral("page-0")), nullptr);
    EXPECT_EQ(window.focusedName(), QStringLiteral("homeTab"));
}

TEST(MainLayoutGui, DownPressedBeforeTheDestinationIsBuiltGoesIntoItOnceItIs)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::movies);
    window.settle();

    {
        const gui::BackgroundBuildHold hold(*window.engine(), *window.window());
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::search);
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("SearchNavNode"); }));
        // Sent at once, without the wait of `press` for the page.
        QTest::keyClick(window.window(), Qt::Key_Down);
        ASSERT_EQ(window.find(QStringLiteral("destination-4"))->property("page").value<QQuickItem *>(), nullptr);
    }
    EXPECT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("searchField"); }))
        << window.focusedName().toStdString();
}

TEST(MainLayoutGui, PhoneWindowShowsTheBottomBarAndItsTapsSwitchDestination)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    showPhoneBar(window);
    EXPECT_EQ(window.find(QStringLiteral("topNavigation"))->isVisible(), false);
    window.shot(QStringLiteral("main-layout-phone-home"));

    const QStringList barItems{QStringLiteral("bottomNavHome"), QStringLiteral("bottomNavTv"),
                            QStringLiteral("bottomNavMovies"), QStringLiteral("bottomNavSeries"),
                            QStringLiteral("bottomNavSearch")};
    for (int index = barItems.size() - 1; index >= 0; --index) {
        ASSERT_TRUE(tapWhenStill(window, barItems.at(index)));
        EXPECT_EQ(NavigationIndex::instance().currentIndex(), index);
        if (index == NavigationIndex::movies)
            window.shot(QStringLiteral("main-layout-phone-movies"));
    }
    // A desktop width again: Home's own header takes the bar's place.
    window.resize(gui::GuiWindow::kDesktopSize);
    EXPECT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("homeHeader"))->isVisible(); }));
    EXPECT_EQ(window.find(QStringLiteral("mobileBottomNav")), nullptr);
}

// Back from a result steps to the Search item of the top bar, then to Home; only on Home does it count
// towards quitting.
TEST(MainLayoutGui, BackFromASearchResultStepsToTheTopBarThenHomeAndOnlyHomeQuits)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    const QString exitMessage = AppTexts::instance().table().pressBackAgainToExit();
    for (const QSize size : {gui::GuiWindow::kDesktopSize, QSize(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        ASSERT_TRUE(gui::backToHomeTab(window));
        ASSERT_TRUE(gui::pressToDestination(window, NavigationIndex::search));
        // Into the field the first time; the page kept since then gives the focus back to its result.
        window.press(Qt::Key_Down);
        if (window.focusedName() == QLatin1String("searchField")) {
            window.type(QStringLiteral("orvik demo"));
            ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("searchCard-Channels-1")) != nullptr; }, 20s));
            window.press(Qt::Key_Down);
        }
        ASSERT_EQ(window.focusedName(), QStringLiteral("searchCard-Channels-0"));
        window.press(Qt::Key_Right);
        ASSERT_EQ(window.focusedName(), QStringLiteral("searchCard-Channels-1"));
        window.shot(QStringLiteral("main-layout-search-result-%1").arg(size.width()));

        window.press(Qt::Key_Escape);
        EXPECT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("searchCard-Channels-0"); }))
            << window.focusedName().toStdString();
        window.press(Qt::Key_Escape);
        EXPECT_EQ(window.focusedName(), QStringLiteral("SearchNavNode"));
        EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::search);
        EXPECT_FALSE(snackBarShows(window, exitMessage));
        window.press(Qt::Key_Escape);
        EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::home);
        EXPECT_EQ(window.focusedName(), QStringLiteral("homeTab"));
        EXPECT_FALSE(snackBarShows(window, exitMessage));
        ASSERT_TRUE(window.window()->isVisible());
        window.press(Qt::Key_Escape);
        EXPECT_TRUE(snackBarShows(window, exitMessage));
        window.shot(QStringLiteral("main-layout-search-back-home-%1").arg(size.width()));
        // Past the exit window, so the next size starts a count of its own.
        window.settle(DoubleBackExit::kDefaultExitWindow + 500ms);
    }
    EXPECT_TRUE(window.window()->isVisible());
}

// A phone-sized window on this platform has no double-back exit, but its Back still steps back to Home
// from every destination, Settings (which its bar has no item for) and Search's field included; on Home
// it does nothing. A destination chosen on the bar takes the keys.
TEST(MainLayoutGui, OnAPhoneSizedWindowBackGoesHomeFromEveryDestinationAndNeverQuits)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    showPhoneBar(window);
    const QString exitMessage = AppTexts::instance().table().pressBackAgainToExit();
    // The bar's own destinations by a tap on it; Settings and the Sport hub, which it has no item for,
    // as My space and Home's rail open them.
    const QStringList barItems{QString(), QStringLiteral("bottomNavTv"), QStringLiteral("bottomNavMovies"),
                               QStringLiteral("bottomNavSeries"), QStringLiteral("bottomNavSearch")};
    for (const int destination : {NavigationIndex::liveTv, NavigationIndex::movies, NavigationIndex::series, NavigationIndex::search,
                                  NavigationIndex::settings, NavigationIndex::sportHub}) {
        SCOPED_TRACE(destination);
        if (destination < barItems.size())
            ASSERT_TRUE(tapWhenStill(window, barItems.at(destination)));
        else
            NavigationIndex::instance().setCurrentIndex(destination);
        ASSERT_TRUE(window.waitUntil([&] {
            QQuickItem *page = window.find(QStringLiteral("page-%1").arg(destination));
            return NavigationIndex::instance().currentIndex() == destination && page && page->isVisible();
        }, 10s));
        // The keys act inside the destination chosen.
        EXPECT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("page-%1").arg(destination)); }, 10s))
            << window.focusedName().toStdString();
        window.settle(300ms);
        window.shot(QStringLiteral("main-layout-phone-back-from-%1").arg(destination));
        for (int presses = 0; presses < 4 && NavigationIndex::instance().currentIndex() != NavigationIndex::home; ++presses)
            window.press(Qt::Key_Escape);
        EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::home) << window.focusedName().toStdString();
        EXPECT_FALSE(snackBarShows(window, exitMessage));
    }
    window.press(Qt::Key_Escape);
    window.press(Qt::Key_Escape);
    EXPECT_FALSE(snackBarShows(window, exitMessage));
    EXPECT_TRUE(window.window()->isVisible());
    window.resize(gui::GuiWindow::kDesktopSize);
}

// The home list scrolls on under the bar: a tap on a slot goes to the bar alone, never to the rail's "See
// all" link (or card) lying beneath it.
TEST(MainLayoutGui, PhoneBarTapsNeverReachThePageBeneath)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    showPhoneBar(window);
    QQuickItem *rails = window.find(QStringLiteral("homeRails"));
    QQuickItem *rail = window.find(QStringLiteral("homeRail.recentlyAddedSeries"));
    ASSERT_TRUE(rails && rail);
    QQuickItem *railTitle = rail->findChild<QQuickItem *>(QStringLiteral("railTitle"));
    QQuickItem *slot = window.find(QStringLiteral("bottomNavSearch"));
    ASSERT_TRUE(railTitle && railTitle->isVisible() && slot);
    const std::optional<QPointF> slotCentre = stillCentre(window, slot);
    ASSERT_TRUE(slotCentre);
    rails->setProperty("contentY", rails->property("contentY").toReal() + sceneCentre(railTitle).y() - slotCentre->y());
    window.settle();
    ASSERT_NEAR(sceneCentre(railTitle).y(), slotCentre->y(), 2);
    window.shot(QStringLiteral("main-layout-phone-bar-over-rail"));

    ASSERT_TRUE(tapWhenStill(window, QStringLiteral("bottomNavSearch")));
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::search);
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
}
