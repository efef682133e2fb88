// The main layout in the real application window: every destination reached with the keyboard through
// the top navigation, Back stepping out of a destination and back to Home, the exit message on Home and
// the second Back that closes the window, and the bottom bar of a phone-sized window.
#include "core/config/feature_flags.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "core/navigation/top_navigation_items.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"

#include <QTest>

#include <gtest/gtest.h>

#include <utility>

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

} // namespace

TEST(MainLayoutGui, KeyboardWalksEveryDestinationThroughTheTopNavigation)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("homeHeader")));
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

TEST(MainLayoutGui, ReselectingOrLeavingKeepsTheThreeMostRecentDestinations)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    for (int destination : {NavigationIndex::liveTv, NavigationIndex::movies, NavigationIndex::series})
        NavigationIndex::instance().setCurrentIndex(destination);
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

TEST(MainLayoutGui, PhoneWindowShowsTheBottomBarAndItsTapsSwitchDestination)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnHome(window, backend);
    window.resize(kPhoneSize);
    ASSERT_TRUE(window.waitUntil([&] {
        QQuickItem *bar = window.find(QStringLiteral("mobileBottomNav"));
        return bar && bar->isVisible();
    }));
    EXPECT_EQ(window.find(QStringLiteral("topNavigation"))->isVisible(), false);
    window.shot(QStringLiteral("main-layout-phone-home"));

    const QStringList barItems{QStringLiteral("bottomNavHome"), QStringLiteral("bottomNavTv"),
                            QStringLiteral("bottomNavMovies"), QStringLiteral("bottomNavSeries"),
                            QStringLiteral("bottomNavSearch")};
    for (int index = barItems.size() - 1; index >= 0; --index) {
        QQuickItem *slot = window.find(barItems.at(index));
        ASSERT_NE(slot, nullptr);
        // The bar may still slide into place after the resize: tap where the slot stands once it is still.
        QPointF centre(-1, -1);
        ASSERT_TRUE(window.waitUntil([&] {
            const QPointF now = slot->mapToScene(QPointF(slot->width() / 2, slot->height() / 2));
            return std::exchange(centre, now) == now;
        }));
        QTest::mouseClick(window.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        window.settle();
        EXPECT_EQ(NavigationIndex::instance().currentIndex(), index);
        if (index == NavigationIndex::movies)
            window.shot(QStringLiteral("main-layout-phone-movies"));
    }
    // A Windows window of phone size has no double-back exit: Escape leaves the layout as it is.
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::series);
    window.settle();
    window.press(Qt::Key_Escape);
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::series);

    window.resize(gui::GuiWindow::kDesktopSize);
    EXPECT_TRUE(window.find(QStringLiteral("topNavigation"))->isVisible());
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
}
