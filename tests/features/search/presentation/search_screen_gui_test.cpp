// The search page in the real application window: a query typed with the keyboard fills the channels,
// movies and series rails, the arrows move through them, Return opens a channel, a movie and a series,
// and the recent searches and the no-results view show on their own.
#include "app/main_layout/top_navigation_items.h"
#include "core/config/feature_flags.h"
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/series_table.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/profile_providers.h"
#include "features/search/providers/search_environment.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"

#include "fake_http_server.h"
#include "task_wait.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace {

// A source of the active profile with a few rows that the query "arte" finds; "Cartes Sport" holds the
// letters inside a word only, and "France 2" and "Le Départ" not at all. Its address answers, so that
// the background source check opens no recovery dialog.
void seedCatalogue(qint64 profileId, const QString &sourceUrl, const QString &movieArt = QString())
{
    AppDatabase &db = serviceLocator().get<AppDatabase>();
    auto job = [profileId, sourceUrl, movieArt](DbSession &s) {
        const qint64 playlist = s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Source"), sourceUrl, QStringLiteral("M3U")));
        int n = 0;
        for (const auto &[name, group] : QList<std::pair<QString, QString>>{{"Arte", "Culture"}, {"Arte Cinéma", "Cinema"},
                                                                            {"France 2", "General"}, {"Cartes Sport", "Sport"}}) {
            ChannelsCompanion values = ChannelsCompanion::insert(profileId, playlist, name,
                                                                 QStringLiteral("http://provider.test/live/%1.ts").arg(++n));
            values.group = group;
            s.insert(values);
        }
        for (const QString &name : {QStringLiteral("Artemis"), QStringLiteral("Arte Documentary"), QStringLiteral("Le Départ")}) {
            MoviesCompanion values = MoviesCompanion::insert(profileId, playlist, name,
                                                             QStringLiteral("http://provider.test/movie/%1.mkv").arg(++n));
            values.group = QStringLiteral("Films");
            values.rating = 7.2;
            if (!movieArt.isEmpty())
                values.logo = movieArt;
            s.insert(values);
        }
        SeriesCompanion series = SeriesCompanion::insert(profileId, playlist, QStringLiteral("Arte Stories"));
        series.groupTitle = QStringLiteral("Shows");
        s.insert(series);
        return playlist;
    };
    ::waitFor(db.write(std::move(job)));
}

int countOf(gui::GuiWindow &window, const QString &rail)
{
    QQuickItem *item = window.find(rail);
    return item && item->isVisible() ? item->property("itemCount").toInt() : 0;
}

QString titleOf(gui::GuiWindow &window, const QString &rail)
{
    QQuickItem *item = window.find(rail);
    return item ? item->property("title").toString() : QString();
}

// Signs in, seeds the catalogue and walks from the home's header to the search field by keys.
qint64 openSearchField(gui::GuiWindow &window, DevBackendProcess &backend, const QString &movieArt = QString())
{
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    if (!gui::startInProfile(window, backend))
        return 0;
    if (!window.waitUntil([&] { return window.focusedName() == QStringLiteral("homeTab"); }))
        return 0;
    const qint64 profileId = providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
    if (!window.waitUntil([&] { return serviceLocator().get<SearchEnvironment>().activeProfileId() == profileId; }))
        return 0;
    seedCatalogue(profileId, backend.origin() + QStringLiteral("/demo/playlist.m3u"), movieArt);
    const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
    int position = 0;
    while (position < items.size() && items.at(position).destination != NavigationIndex::search)
        ++position;
    window.press(Qt::Key_Right, Qt::NoModifier, position);
    window.press(Qt::Key_Return);
    window.press(Qt::Key_Down);
    return window.focusedName() == QStringLiteral("searchField") ? profileId : 0;
}

} // namespace

TEST(SearchScreenGui, TypedQueryFillsTheRailsAndReturnOpensTheFocusedChannel)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    // Home's header, right to the Search item, into the page: the field has the focus.
    ASSERT_NE(openSearchField(window, backend), 0) << window.focusedName().toStdString();
    ASSERT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::search);
    ASSERT_NE(window.find(QStringLiteral("searchLanding")), nullptr);
    EXPECT_TRUE(window.find(QStringLiteral("searchLanding"))->isVisible());
    window.shot(QStringLiteral("search-landing-empty"));

    window.type(QStringLiteral("arte"));
    ASSERT_TRUE(window.waitUntil([&] { return countOf(window, QStringLiteral("searchSeriesRail")) == 1; }));
    EXPECT_EQ(countOf(window, QStringLiteral("searchChannelsRail")), 2);
    EXPECT_EQ(countOf(window, QStringLiteral("searchMoviesRail")), 2);
    EXPECT_EQ(titleOf(window, QStringLiteral("searchChannelsRail")), QStringLiteral("Channels (2)"));
    EXPECT_EQ(titleOf(window, QStringLiteral("searchMoviesRail")), QStringLiteral("Movies (2)"));
    EXPECT_EQ(titleOf(window, QStringLiteral("searchSeriesRail")), QStringLiteral("Series (1)"));
    window.settle(std::chrono::milliseconds(400));
    window.shot(QStringLiteral("search-results"));

    // Down into the first rail, down to the movies and back, right to the second channel.
    window.press(Qt::Key_Down);
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("searchChannelsRail")));
    EXPECT_EQ(window.focusedName(), QStringLiteral("searchCard-Channels-0"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("searchCard-Movies-0"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("searchCard-Series-0"));
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("search-series-focused"));
    window.press(Qt::Key_Up, Qt::NoModifier, 2);
    EXPECT_EQ(window.focusedName(), QStringLiteral("searchCard-Channels-0"));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("searchCard-Channels-1"));
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("search-channel-focused"));

    QQuickItem *layout = window.find(QStringLiteral("mainLayout"));
    ASSERT_NE(layout, nullptr);
    QSignalSpy opened(layout, SIGNAL(openPlayerRequested(double, QString)));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return opened.size() == 1; }));
    const QString shownTitle = window.find(QStringLiteral("searchCard-Channels-1"))->property("title").toString();
    EXPECT_EQ(opened.at(0).at(1).toString(), shownTitle);
    EXPECT_FALSE(shownTitle.isEmpty());
    // The channel plays over the search (the player is pushed after the request, so wait for it to take
    // the window); leaving the player comes back to its card.
    const auto playerShown = [&] {
        QQuickItem *route = window.find(QStringLiteral("playerRoute"));
        return route && route->isVisible();
    };
    ASSERT_TRUE(window.waitUntil(playerShown));
    for (int presses = 0; presses < 6 && (playerShown() || !window.focusIsInside(QStringLiteral("searchChannelsRail"))); ++presses) {
        window.press(Qt::Key_Escape);
        window.waitUntil([&] { return !playerShown() && window.focusIsInside(QStringLiteral("searchChannelsRail")); }, std::chrono::seconds(2));
    }
    ASSERT_FALSE(playerShown());
    ASSERT_EQ(window.focusedName(), QStringLiteral("searchCard-Channels-1"));

    // A movie and a series open their detail pages; Back comes back to the card.
    QSignalSpy movieOpened(layout, SIGNAL(openMovieDetailRequested(double, QString)));
    QSignalSpy seriesOpened(layout, SIGNAL(openSeriesDetailRequested(double, QString)));
    const auto closePage = [&](const QString &page, const QString &card) {
        EXPECT_TRUE(window.waitUntil([&] { return window.find(page) != nullptr; })) << page.toStdString();
        for (int presses = 0; presses < 3 && window.find(page); ++presses) {
            window.press(Qt::Key_Escape);
            window.waitUntil([&] { return window.find(page) == nullptr; }, std::chrono::seconds(2));
        }
        EXPECT_TRUE(window.waitUntil([&] { return window.focusedName() == card; })) << window.focusedName().toStdString();
    };
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("searchCard-Movies-0"));
    const QString movieTitle = window.find(QStringLiteral("searchCard-Movies-0"))->property("title").toString();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return movieOpened.size() == 1; }));
    EXPECT_EQ(movieOpened.at(0).at(1).toString(), movieTitle);
    closePage(QStringLiteral("movieDetailScreen"), QStringLiteral("searchCard-Movies-0"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("searchCard-Series-0"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return seriesOpened.size() == 1; }));
    EXPECT_EQ(seriesOpened.at(0).at(1).toString(), QStringLiteral("Arte Stories"));
    closePage(QStringLiteral("seriesDetailScreen"), QStringLiteral("searchCard-Series-0"));
    window.press(Qt::Key_Up, Qt::NoModifier, 2);
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("searchCard-Channels-1"));

    // Back on an item returns to the rail's first item; Up from the first rail returns to the field.
    window.press(Qt::Key_Escape);
    EXPECT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("searchCard-Channels-0"); }));
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("searchField"));
    // Escape in the field leaves it for the page's tab, from where the arrows go on.
    window.press(Qt::Key_Escape);
    EXPECT_EQ(window.focusedName(), QStringLiteral("SearchNavNode"));
    window.press(Qt::Key_Down);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("searchField"); })) << window.focusedName().toStdString();

    // Enter records the query; an emptied field shows the landing view with it at once.
    window.press(Qt::Key_Return);
    window.press(Qt::Key_A, Qt::ControlModifier);
    window.press(Qt::Key_Backspace);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("recentSearch-0")) != nullptr; }));
    EXPECT_TRUE(window.find(QStringLiteral("searchLanding"))->isVisible());
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("recentSearch-0"));
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("search-landing-recent"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return countOf(window, QStringLiteral("searchChannelsRail")) == 2; }));
    EXPECT_EQ(window.find(QStringLiteral("searchQueryField"))->property("text").toString(), QStringLiteral("arte"));

    // A query that finds nothing.
    EXPECT_EQ(window.focusedName(), QStringLiteral("searchField"));
    window.press(Qt::Key_End);
    window.type(QStringLiteral("zzq"));
    ASSERT_TRUE(window.waitUntil([&] {
        QQuickItem *empty = window.find(QStringLiteral("searchEmpty"));
        return empty && empty->isVisible();
    }));
    window.shot(QStringLiteral("search-no-results"));
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
}

TEST(SearchScreenGui, ACardWhoseArtworkIsSlowSaysWhatItIsWhileItLoads)
{
    std::atomic<bool> released = false;
    FakeHttpServer art;
    // Holds the artwork until the test has looked, then refuses it.
    art.on("GET", "/slow.jpg", [&released](const httplib::Request &, httplib::Response &response) {
        for (int waited = 0; !released && waited < 1000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        response.status = 404;
    });
    // Lets the held answer go before the server stops, however the test ends.
    const std::shared_ptr<void> release(nullptr, [&released](void *) { released = true; });
    DevBackendProcess backend;
    gui::GuiWindow window;
    ASSERT_NE(openSearchField(window, backend, art.url(QStringLiteral("/slow.jpg")).toString()), 0) << window.focusedName().toStdString();
    window.type(QStringLiteral("arte"));
    ASSERT_TRUE(window.waitUntil([&] { return countOf(window, QStringLiteral("searchMoviesRail")) == 2; }));
    ASSERT_TRUE(window.waitUntil([&] { return !art.requestsTo("/slow.jpg").empty(); }));
    const auto titleShown = [&](const QString &name) {
        QQuickItem *card = window.find(name);
        QQuickItem *title = card ? gui::findByName(card, QStringLiteral("cardPlaceholderTitle")) : nullptr;
        return title && title->isVisible() && title->property("text").toString() == card->property("title").toString();
    };
    EXPECT_TRUE(titleShown(QStringLiteral("searchCard-Movies-0"))) << "an unfocused card whose artwork loads names its title";
    EXPECT_TRUE(titleShown(QStringLiteral("searchCard-Movies-1")));

    // Down to the films, right to the second: the first, left behind, still names itself.
    window.press(Qt::Key_Down, Qt::NoModifier, 2);
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("searchCard-Movies-1"));
    window.settle(std::chrono::milliseconds(400));
    window.shot(QStringLiteral("search-artwork-loading"));
    EXPECT_TRUE(titleShown(QStringLiteral("searchCard-Movies-0")));
}

// A remote's key repeat sends OK after OK while the channel is still being looked up (the database
// busy with a long write, as a guide import keeps it): the run opens one player, not one per OK.
TEST(SearchScreenGui, AQuickRunOfOksOnAChannelWhileTheDatabaseIsBusyOpensOnePlayer)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    ASSERT_NE(openSearchField(window, backend), 0) << window.focusedName().toStdString();
    window.type(QStringLiteral("arte"));
    ASSERT_TRUE(window.waitUntil([&] { return countOf(window, QStringLiteral("searchChannelsRail")) == 2; }));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("searchCard-Channels-0"));

    std::promise<void> release;
    auto busy = serviceLocator().get<AppDatabase>().write([done = release.get_future().share()](DbSession &) { done.wait(); });
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(window.window(), Qt::Key_Return);
        QTest::qWait(120);
    }
    release.set_value();
    ::waitFor(std::move(busy));
    QQuickItem *navigator = window.find(QStringLiteral("appNavigator"));
    ASSERT_NE(navigator, nullptr);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("playerRoute")) != nullptr; }));
    window.settle(std::chrono::seconds(1));
    window.waitUntilArrived();
    EXPECT_EQ(navigator->property("depth").toInt(), 2) << "one player over the layout";
    for (int presses = 0; presses < 8 && navigator->property("depth").toInt() > 1; ++presses) {
        window.press(Qt::Key_Escape);
        window.waitUntil([&] { return navigator->property("depth").toInt() == 1; }, std::chrono::seconds(2));
    }
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
}
