// The Series tab and the series page in the real signed-in player on the demo source, driven by keys:
// the tab opened from home's header, its categories and grid walked, the demo series opened, its
// seasons changed, an episode played to its end and on into the next, then back on the page and back
// to the grid; then, with a second source of the series, an episode played from the source picked; and
// the demo series standing for a catalogue series, marked in "My list" as the catalogue marks it, and
// showing the catalogue's category, status, networks and TheTVDB credit.
#include "app/main_layout/top_navigation_items.h"
#include "core/config/feature_flags.h"
#include "core/database/app_database.h"
#include "core/database/tables/profiles_table.h"
#include "core/di/service_locator.h"
#include "core/input/focus_rules.h"
#include "core/l10n/app_language_notifier.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "core/utils/sensitive_category_policy.h"
#include "domain/sources/provider_ingest_readiness_state.h"
#include "features/categories/presentation/categories_sidebar_controller.h"
#include "features/favorites/data/catalog/catalog_v2_favorite_controller.h"
#include "features/history/data/history_repository.h"
#include "features/history/providers/watched_ids_providers.h"
#include "features/movies/providers/movies_providers.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/playlist_rows_revision.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "features/series/presentation/series_detail_screen_model.h"
#include "features/series/presentation/series_episode_list_model.h"
#include "features/series/presentation/series_screen_model.h"
#include "features/series/presentation/similar_titles/similar_titles_model.h"
#include "features/series/providers/series_tab_providers.h"
#include "features/settings/providers/settings_providers.h"
#include "shared/widgets/app_snack_bar.h"
#include "shared/widgets/cards/media_card_list_model.h"

#include "dev_backend_account.h"
#include "dev_backend_process.h"
#include "gui/bottom_bar_clearance.h"
#include "gui/gui_window.h"
#include "gui/parental_setting.h"
#include "gui/player_on_screen.h"
#include "gui/signed_in_player.h"
#include "gui/signed_in_suite.h"
#include "task_wait.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The demo series' TMDB id on the development backend's TMDB.
const QString kDemoSeriesTmdbId = QStringLiteral("900101");

// A second source of the demo series (same TMDB id) in a category of its own, with season 1 episode 1
// alone, played from the demo's season 2 clip so that the player shows which source plays.
void addSecondSourceOfTheDemoSeries(const QString &tmdbId = kDemoSeriesTmdbId)
{
    auto job = [tmdbId](DbSession &s) {
        const QString demo = QStringLiteral("(SELECT MIN(id) FROM series WHERE group_title = 'Demo Series')");
        s.execute(QStringLiteral("UPDATE series SET tmdb_id = ? WHERE id = ") + demo, {tmdbId});
        s.execute(QStringLiteral("INSERT INTO playlists (profile_id, name, url, type) SELECT profile_id, 'Second', "
                                 "'http://provider.test/second.m3u', 'M3U' FROM series WHERE id = ") + demo);
        s.execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name, group_title, tmdb_id) SELECT profile_id, "
                                 "(SELECT MAX(id) FROM playlists), name, 'Second', tmdb_id FROM series WHERE id = ") + demo);
        const QString second = QStringLiteral("(SELECT MAX(id) FROM series)");
        s.execute(QStringLiteral("INSERT INTO seasons (profile_id, series_id, name, season_number) SELECT profile_id, id, 'Saison 1', 1 "
                                 "FROM series WHERE id = ") + second);
        s.execute(QStringLiteral("INSERT INTO episodes (profile_id, series_id, season_id, episode_number, name, stream_url) "
                                 "SELECT profile_id, series_id, id, 1, 'Episode 1', (SELECT e.stream_url FROM episodes e JOIN seasons n "
                                 "ON n.id = e.season_id WHERE n.season_number = 2 AND e.series_id = %1 ORDER BY e.episode_number LIMIT 1) "
                                 "FROM seasons WHERE id = (SELECT MAX(id) FROM seasons)").arg(demo));
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

// Another series of the demo category, with one episode, that TMDB recommends for nothing.
void addAnotherDemoCategorySeries()
{
    auto job = [](DbSession &s) {
        const QString demo = QStringLiteral("(SELECT MIN(id) FROM series WHERE group_title = 'Demo Series')");
        s.execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name, group_title) SELECT profile_id, playlist_id, "
                                 "'Aurora Lines', group_title FROM series WHERE id = ") + demo);
        const QString added = QStringLiteral("(SELECT MAX(id) FROM series)");
        s.execute(QStringLiteral("INSERT INTO seasons (profile_id, series_id, name, season_number) SELECT profile_id, id, 'Saison 1', 1 "
                                 "FROM series WHERE id = ") + added);
        s.execute(QStringLiteral("INSERT INTO episodes (profile_id, series_id, season_id, episode_number, name, stream_url) "
                                 "SELECT profile_id, series_id, id, 1, 'Episode 1', 'http://provider.test/aurora/s01e01.mp4' "
                                 "FROM seasons WHERE id = (SELECT MAX(id) FROM seasons)"));
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

// Two people in the demo series' cast, neither with a photo the backend has.
void giveTheDemoSeriesACast()
{
    auto job = [](DbSession &s) {
        s.execute(QStringLiteral("UPDATE series SET \"cast\" = ? WHERE id = (SELECT MIN(id) FROM series WHERE group_title = 'Demo Series')"),
                  {QStringLiteral(R"([{"name": "Ana Ruiz", "character": "Detective", "profilePath": "/missing.jpg"}, {"name": "Marc Dubois"}])")});
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

// A series of the demo source in an adult category.
void addAdultCategorySeries()
{
    auto job = [](DbSession &s) {
        s.execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name, group_title) SELECT profile_id, playlist_id, "
                                 "'Night Shift', 'XXX' FROM series WHERE id = (SELECT MIN(id) FROM series WHERE group_title = 'Demo Series')"));
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

// `count` series of one category of the demo source, named "<category> 00" and on.
void addSeriesOfACategory(const QString &category, int count)
{
    auto job = [category, count](DbSession &s) {
        const QString demo = QStringLiteral("(SELECT MIN(id) FROM series WHERE group_title = 'Demo Series')");
        for (int i = 0; i < count; ++i)
            s.execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name, group_title) SELECT profile_id, playlist_id, ?, ? "
                                     "FROM series WHERE id = ") + demo,
                      {QStringLiteral("%1 %2").arg(category).arg(i, 2, 10, QLatin1Char('0')), category});
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

class SeriesScreenGui : public gui::SignedInSuite {
protected:
    static void SetUpTestSuite()
    {
        startSuite(DevBackendProcess::DemoMedia::generated);
    }
    // The backend generates the demo clips after it started: the last one is served once all are.
    static bool clipServed(const QString &path)
    {
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(backend().origin() + QStringLiteral("/demo/media/") + path))));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    }
    bool focusedOn(const QString &name)
    {
        return window().waitUntil([&] { return window().focusedName() == name; }, 10s);
    }
    template <typename Model> Model *modelIn(const QString &objectName)
    {
        QQuickItem *item = window().find(objectName);
        return item ? item->findChild<Model *>() : nullptr;
    }
    SeriesScreenModel *tab() { return modelIn<SeriesScreenModel>(QStringLiteral("page-3")); }
    SeriesDetailScreenModel *page() { return modelIn<SeriesDetailScreenModel>(QStringLiteral("seriesDetailScreen")); }
    // The similar series of the page show.
    bool railShows(const QString &rail)
    {
        return window().waitUntil(
            [&] {
                QQuickItem *item = window().find(rail);
                return item && item->isVisible();
            },
            20s);
    }
    // The page that holds the focus, when several are stacked.
    SeriesDetailScreenModel *focusedPage()
    {
        for (QQuickItem *item = window().focusedItem(); item; item = item->parentItem()) {
            if (item->objectName() == QLatin1String("seriesDetailScreen"))
                return item->findChild<SeriesDetailScreenModel *>();
        }
        return nullptr;
    }
    // Home's header, right to the Series item, into the tab.
    void openSeriesTab()
    {
        const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
        int position = 0;
        while (position < items.size() && items.at(position).destination != NavigationIndex::series)
            ++position;
        ASSERT_LT(position, items.size());
        window().press(Qt::Key_Right, Qt::NoModifier, position);
        window().press(Qt::Key_Return);
        ASSERT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::series);
        ASSERT_TRUE(window().waitUntil([&] { return tab() && tab()->status() == SeriesScreenModel::Items; }, 30s));
    }
    // A category of 40 series opened in the tab, the focus walked by keys to its card 20.
    void focusCard20OfALongCategory()
    {
        addSeriesOfACategory(QStringLiteral("Walk Series"), 40);
        ASSERT_NO_FATAL_FAILURE(openSeriesTab());
        tab()->selectGroup(QStringLiteral("Walk Series"));
        ASSERT_TRUE(window().waitUntil([&] { return tab()->status() == SeriesScreenModel::Items && tab()->cards()->count() >= 30 && !tab()->reloading(); }, 20s));
        window().press(Qt::Key_Down);
        ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();
        window().press(Qt::Key_Right, Qt::NoModifier, 20);
        ASSERT_EQ(window().focusedName(), QStringLiteral("seriesCard-20"));
    }
    // From the tab: Down into the grid, Right to the card of that title, OK; the page is ready.
    void openSeriesCard(const QString &title)
    {
        int card = -1;
        for (int row = 0; row < tab()->cards()->count() && card < 0; ++row) {
            if (tab()->cards()->index(row).data(MediaCardListModel::TitleRole).toString() == title)
                card = row;
        }
        ASSERT_GE(card, 0) << title.toStdString();
        window().press(Qt::Key_Down);
        window().press(Qt::Key_Right, Qt::NoModifier, card);
        ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-%1").arg(card))) << window().focusedName().toStdString();
        window().press(Qt::Key_Return);
        ASSERT_TRUE(window().waitUntil([&] { return page() && page()->status() == SeriesDetailScreenModel::Ready; }, 20s));
        ASSERT_TRUE(focusedOn(QStringLiteral("seriesPlayButton"))) << window().focusedName().toStdString();
    }
    // The page shown takes its remote-control form, as on a television; the focus is on Play.
    void showPageAsOnATelevision()
    {
        QQuickItem *screen = window().find(QStringLiteral("seriesDetailScreen"));
        ASSERT_TRUE(screen);
        screen->setProperty("tvForm", true);
        ASSERT_TRUE(window().waitUntil([&] {
            QQuickItem *body = window().find(QStringLiteral("seriesTvDetailBody"));
            return body && body->isVisible();
        }));
        ASSERT_TRUE(focusedOn(QStringLiteral("seriesPlayButton"))) << window().focusedName().toStdString();
    }
    // The backend profile of the demo series' profile.
    QString demoBackendProfile()
    {
        return ::waitFor(serviceLocator().get<AppDatabase>().read([](DbSession &s) {
            return s.selectOne<ProfilesTable>(QStringLiteral("WHERE id = (SELECT profile_id FROM series WHERE group_title = 'Demo Series' ORDER BY id LIMIT 1)"))
                ->backendId.value_or(QString());
        }));
    }
    // The backend's demo portal, published in that backend profile's server catalogue; its source id.
    QString publishDemoPortal(const QString &backendProfile)
    {
        return DevBackendAccount(backend(), backend().demoEmail(), backend().demoPassword()).addDemoPortal(backendProfile);
    }
    QString labelOf(const QString &name) { return window().find(name)->property("label").toString(); }
    EnginePlayerScreenState *player() const { return gui::playerScreenState(window()); }
    bool leavePlayer() { return gui::leavePlayerWithBack(window()); }
    QString episodeCode(int row)
    {
        SeriesEpisodeListModel *episodes = page()->episodes();
        return episodes->data(episodes->index(row), SeriesEpisodeListModel::CodeRole).toString();
    }
    bool episodeWatched(int row)
    {
        SeriesEpisodeListModel *episodes = page()->episodes();
        return episodes->data(episodes->index(row), SeriesEpisodeListModel::WatchedRole).toBool();
    }
    QPointF positionOf(const QString &name)
    {
        QQuickItem *item = window().find(name);
        return item ? item->mapToScene(QPointF(0, 0)) : QPointF(-1, -1);
    }
    bool sheetShown() const
    {
        QQuickItem *card = window().find(QStringLiteral("seriesEpisodeActionsCard"));
        return card && card->isVisible();
    }
};

} // namespace

TEST_F(SeriesScreenGui, TheDemoSeriesIsFoundByKeysAndPlayedOnIntoItsNextEpisode)
{
    ASSERT_TRUE(window().waitUntil([] { return clipServed(QStringLiteral("series/signal-tones/s02e01.mp4")); }, 180s));

    // Home's header, right to the Series item, into the tab: Down reaches the first card.
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    EXPECT_EQ(tab()->cards()->count(), 1);
    EXPECT_EQ(tab()->count(), 1);
    window().settle(500ms);
    window().shot(QStringLiteral("series-tab"));
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();

    // Left from the first column is the sidebar on "All"; Down walks to the demo category, OK picks it.
    window().press(Qt::Key_Left);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("seriesGroupsSidebar")); }));
    window().press(Qt::Key_Down);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return tab()->selectedGroup() == QLatin1String("Demo Series"); }))
        << tab()->selectedGroup().toStdString();
    ASSERT_TRUE(window().waitUntil([&] { return tab()->status() == SeriesScreenModel::Items && !tab()->reloading(); }, 20s));
    window().settle(300ms);
    window().shot(QStringLiteral("series-category"));

    // The sort menu from the toolbar: alphabetical, then back to the default order.
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("series.desktop.search"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSortButton"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName().startsWith(QLatin1String("seriesSortEntry-")); }));
    window().press(Qt::Key_Down);
    window().settle(200ms);
    window().shot(QStringLiteral("series-sort-menu"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return tab()->sort() != SeriesScreenModel::sortMenu().first().toInt(); }));
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSortButton")));

    // OK on the card opens the series page on its primary button, season 1 first.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page() && page()->status() == SeriesDetailScreenModel::Ready; }, 20s));
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesPlayButton"))) << window().focusedName().toStdString();
    EXPECT_EQ(page()->seasons().size(), 2);
    EXPECT_EQ(page()->seasonIndex(), 0);
    EXPECT_FALSE(page()->resuming());
    window().settle(800ms);
    window().shot(QStringLiteral("series-page"));
    // The episode cards stand whole in the window, and their plots keep within them.
    QQuickItem *firstEpisode = window().find(QStringLiteral("seriesEpisode-0"));
    ASSERT_TRUE(firstEpisode);
    EXPECT_LE(firstEpisode->mapRectToScene(firstEpisode->boundingRect()).bottom(), window().window()->height());
    const auto *plot = firstEpisode->findChild<QQuickItem *>(QStringLiteral("episodePlot"));
    ASSERT_TRUE(plot);
    // The rail may still be settling its height under load; a plot that has no room left is hidden.
    const auto plotBottom = [&] { return plot->mapRectToItem(firstEpisode, plot->boundingRect()).bottom(); };
    EXPECT_TRUE(window().waitUntil([&] { return !plot->isVisible() || plotBottom() <= firstEpisode->height(); }))
        << plotBottom() << " below a card of " << firstEpisode->height();

    // Down to the seasons; Right past the last one to the season's download button at the far end of
    // their header. It asks first, naming the season and what it holds; Cancel downloads nothing. Left
    // goes back to the seasons; OK on the second: season 2 and its one episode; back to season 1.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSeason-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSeason-1")));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSeasonDownload"))) << window().focusedName().toStdString();
    QSignalSpy snacks(&AppSnackBar::instance(), &AppSnackBar::requested);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel"))) << window().focusedName().toStdString();
    QObject *question = window().find(QStringLiteral("seriesDetailScreen"))->findChild<QObject *>(QStringLiteral("seriesSeasonDownloadDialog"));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->property("title").toString(), QStringLiteral("Download Season 1?"));
    const QString holds = question->property("message").toString();
    // The demo source gives no episode lengths: the count alone says what the season holds.
    EXPECT_EQ(holds, QStringLiteral("To add to your downloads: 3 episodes."));
    window().settle(300ms);
    window().shot(QStringLiteral("series-season-download-question"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSeasonDownload"))) << window().focusedName().toStdString();
    EXPECT_TRUE(snacks.isEmpty()) << "nothing was downloaded";
    window().press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSeason-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSeason-1")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page()->seasonIndex() == 1 && page()->episodes()->count() == 1; }));
    EXPECT_EQ(episodeCode(0), QStringLiteral("S2 E1"));
    window().settle(300ms);
    window().shot(QStringLiteral("series-season-2"));
    window().press(Qt::Key_Left);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page()->seasonIndex() == 0 && page()->episodes()->count() == 3; }));

    // Down to the episodes, Right to the second, OK plays it; at its end the third follows.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisode-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisode-1")));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return player() && player()->streamUrl().endsWith(QLatin1String("s01e02.mp4")); }, 20s));
    ASSERT_TRUE(gui::playerPlaysBeyond(window(), 500ms, 30s));
    window().shot(QStringLiteral("series-playing"));
    // The clip is shorter than the card's 35 s: the next episode is offered at once, above the controls'
    // progress bar and its total time while they show.
    ASSERT_TRUE(window().waitUntil([&] {
        QQuickItem *card = window().find(QStringLiteral("playerNextEpisodeCard"));
        return card && card->isVisible();
    }, 20s));
    if (QQuickItem *bar = window().find(QStringLiteral("playerProgressBar")); bar && bar->isVisible()) {
        QQuickItem *card = window().find(QStringLiteral("playerNextEpisodeCard"));
        EXPECT_LE(card->mapToScene(QPointF(0, card->height())).y(), bar->mapToScene(QPointF(0, 0)).y());
        window().shot(QStringLiteral("series-next-episode-card-over-controls"));
    }
    ASSERT_TRUE(window().waitUntil([&] { return player() && player()->streamUrl().endsWith(QLatin1String("s01e03.mp4")); }, 60s))
        << (player() ? player()->streamUrl().toStdString() : std::string("no player"));
    ASSERT_TRUE(gui::playerPlaysBeyond(window(), 2s, 30s));
    ASSERT_TRUE(leavePlayer());

    // Back on the page, read again after playback: the primary button resumes on the next episode not
    // watched. The demo clips last 6 s, so the third one left after 2 s is within its last two minutes
    // and counts as watched: the next is the second season's.
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("seriesDetailScreen")); }, 10s));
    ASSERT_TRUE(window().waitUntil([&] { return page()->status() == SeriesDetailScreenModel::Ready && page()->resuming(); }, 20s));
    EXPECT_EQ(page()->episodeCode(), QStringLiteral("S2 E1"));
    EXPECT_EQ(page()->seasonIndex(), 1);
    EXPECT_EQ(episodeCode(page()->episodeIndex()), QStringLiteral("S2 E1"));
    EXPECT_TRUE(window().waitUntil([&] { return window().focusedName().startsWith(QLatin1String("seriesEpisode-")); }))
        << window().focusedName().toStdString();
    window().settle(500ms);
    EXPECT_FALSE(page()->watchedMark()->watched()) << "the first season watched is not the whole series";
    window().shot(QStringLiteral("series-page-after-play"));

    // Back closes the page: the grid's card has the focus again.
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return !window().find(QStringLiteral("seriesDetailScreen")); }, 10s));
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();

    // A second source that has season 1 episode 1 only: Play asks which source, on the one shown.
    addSecondSourceOfTheDemoSeries();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page() && page()->status() == SeriesDetailScreenModel::Ready && page()->sources().size() == 2; }, 20s));
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesPlayButton"))) << window().focusedName().toStdString();
    const int demoSource = page()->sourceIndex();
    ASSERT_EQ(page()->episodeCode(), QStringLiteral("S2 E1"));
    QSignalSpy notices(page(), &SeriesDetailScreenModel::noticeRequested);
    const auto pickTheOtherSource = [&] {
        // The page's Play button ignores a press for a moment after it opens (a double press meant for the
        // card that opened it): a user's later press is what plays.
        const auto ready = [&] { return !window().find(QStringLiteral("seriesPlayButton"))->property("holding").toBool(); };
        if (!window().waitUntil(ready))
            return false;
        window().press(Qt::Key_Return);
        if (!window().waitUntil([&] { return window().focusedName().startsWith(QLatin1String("sourceCard-")); }))
            return false;
        const QString current = window().focusedName();
        window().press(current == QLatin1String("sourceCard-0") ? Qt::Key_Down : Qt::Key_Up);
        return window().focusedName() != current;
    };
    ASSERT_TRUE(pickTheOtherSource()) << window().focusedName().toStdString();
    window().settle(300ms);
    window().shot(QStringLiteral("series-source-picker"));

    // The second source lacks season 2: that is said, the source shown stays and nothing plays.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return !notices.isEmpty(); }, 10s));
    EXPECT_EQ(notices.at(0).at(0).toString(), QStringLiteral("warning"));
    EXPECT_EQ(page()->sourceIndex(), demoSource);
    EXPECT_EQ(page()->episodeCode(), QStringLiteral("S2 E1"));
    EXPECT_FALSE(player());
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesPlayButton"))) << window().focusedName().toStdString();
    window().settle(300ms);
    window().shot(QStringLiteral("series-source-lacks-episode"));

    // Season 1's first episode, from the second source: it becomes the source shown and plays.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName().startsWith(QLatin1String("seriesSeason-")); }))
        << window().focusedName().toStdString();
    window().press(Qt::Key_Left);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page()->seasonIndex() == 0 && page()->episodes()->count() == 3; }));
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisode-0"))) << window().focusedName().toStdString();
    ASSERT_TRUE(pickTheOtherSource()) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return player() && player()->streamUrl().endsWith(QLatin1String("s02e01.mp4")); }, 20s))
        << (player() ? player()->streamUrl().toStdString() : std::string("no player"));
    const int secondSource = page()->sourceIndex();
    EXPECT_NE(secondSource, demoSource);
    EXPECT_EQ(notices.size(), 1);
    // Back on the page, read again: the source chosen stays the one shown.
    QSignalSpy readAgain(page(), &SeriesDetailScreenModel::changed);
    ASSERT_TRUE(leavePlayer());
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("seriesDetailScreen")); }, 10s));
    ASSERT_TRUE(window().waitUntil([&] { return !readAgain.isEmpty() && page()->status() == SeriesDetailScreenModel::Ready; }, 20s));
    EXPECT_TRUE(window().waitUntil([&] { return page()->sourceIndex() == secondSource; }, 10s)) << page()->sourceIndex();
    window().settle(500ms);
    window().shot(QStringLiteral("series-page-second-source"));

    // The hero's source button is lit while another source than the one opened is shown; it brings the
    // opened one back without playing.
    const auto sourceButtonLit = [&] { return window().find(QStringLiteral("seriesSourceButton"))->property("active").toBool(); };
    EXPECT_TRUE(sourceButtonLit());
    window().find(QStringLiteral("seriesPlayButton"))->forceActiveFocus();
    for (int presses = 0; presses < 3 && window().focusedName() != QLatin1String("seriesSourceButton"); ++presses)
        window().press(Qt::Key_Right);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesSourceButton"));
    EXPECT_EQ(window().find(QStringLiteral("seriesSourceButton"))->property("label").toString(), AppTexts::instance().table().seriesSourceTitle());
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName().startsWith(QLatin1String("sourceCard-")); }));
    const QString current = window().focusedName();
    window().press(current == QLatin1String("sourceCard-0") ? Qt::Key_Down : Qt::Key_Up);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page()->sourceIndex() == demoSource; }, 10s)) << page()->sourceIndex();
    EXPECT_FALSE(sourceButtonLit());
    EXPECT_FALSE(player());
    EXPECT_TRUE(focusedOn(QStringLiteral("seriesSourceButton"))) << window().focusedName().toStdString();
}

TEST_F(SeriesScreenGui, TheTwoDemoSourcesTogetherListTheDemoSeriesOnceWithOneCount)
{
    // The demo portal beside the demo playlist holds the same series, which TMDB matches to the same
    // title: it is listed once, counted once, and its page offers both sources.
    PlaylistRepository::XtreamAdd add;
    add.name = QStringLiteral("Demo portal");
    add.url = backend().origin();
    add.username = QStringLiteral("orvik-demo");
    add.password = QStringLiteral("Orvik-Portal-2024");
    add.profileId = providerContainer().read(activeProfileIdIntProvider)->value().toLongLong();
    ::waitFor(serviceLocator().get<PlaylistRepository>().addXtreamPlaylist(add));
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    const auto listedOnce = [&] {
        return tab()->cards()->count() == 1 && tab()->count() == 1 && !tab()->reloading() && !providerContainer().read(seriesProvider)->isWarmingCards();
    };
    ASSERT_TRUE(window().waitUntil(listedOnce, 30s)) << tab()->cards()->count() << " cards, " << tab()->count() << " counted";
    window().settle(300ms);
    window().shot(QStringLiteral("series-two-sources"));
    ASSERT_NO_FATAL_FAILURE(openSeriesCard(QStringLiteral("Signal Tones")));
    EXPECT_TRUE(window().waitUntil([&] { return page()->sources().size() == 2; }, 20s)) << page()->sources().size();
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return !window().find(QStringLiteral("seriesDetailScreen")); }, 10s));

    // A search cleared comes back to the same one series.
    window().press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("series.desktop.search"))) << window().focusedName().toStdString();
    window().type(QStringLiteral("signal"));
    ASSERT_TRUE(window().waitUntil([&] { return tab()->cards()->count() == 1 && !tab()->reloading(); }, 20s));
    tab()->search(QString(), true);
    ASSERT_TRUE(window().waitUntil(listedOnce, 30s)) << tab()->cards()->count() << " cards, " << tab()->count() << " counted";
}

TEST_F(SeriesScreenGui, AtEachWindowSizeTheGridFillsItsRowsAndItsKeysFollowThem)
{
    addSeriesOfACategory(QStringLiteral("Bulk Series"), 40);
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    tab()->selectGroup(QStringLiteral("Bulk Series"));
    ASSERT_TRUE(window().waitUntil([&] { return tab()->status() == SeriesScreenModel::Items && tab()->cards()->count() == 30 && !tab()->reloading(); }, 20s));
    EXPECT_TRUE(providerContainer().read(seriesProvider)->hasMore());

    // With "hide watched" on and all but two series of the page watched, the two cards do not fill the
    // view: the grid asks for the next page by itself.
    HistoryRepository &history = serviceLocator().get<HistoryRepository>();
    const QString profile = QString::number(providerContainer().read(activeProfileIdIntProvider)->value().toLongLong());
    for (const SeriesListItem &item : providerContainer().read(seriesProvider)->items().mid(2, 28))
        ::waitFor(history.toggleWatched(QString::number(item.row()->id), QStringLiteral("SERIES"), item.row()->name, QString(), profile));
    providerContainer().invalidate(watchedSeriesIdsProvider);
    providerContainer().read(hideWatchedItemsProvider)->setValue(true);
    ASSERT_TRUE(window().waitUntil([&] { return tab()->cards()->count() == 12; }, 20s)) << tab()->cards()->count();
    providerContainer().read(hideWatchedItemsProvider)->setValue(false);
    ASSERT_TRUE(window().waitUntil([&] { return tab()->cards()->count() == 40; }, 20s)) << tab()->cards()->count();

    QQuickItem *grid = window().find(QStringLiteral("seriesGrid"));
    ASSERT_TRUE(grid);
    const auto card = [&](int index) { return window().find(QStringLiteral("seriesCard-%1").arg(index)); };
    const auto cardName = [](int index) { return QStringLiteral("seriesCard-%1").arg(index); };

    for (const QSize size : {QSize(1280, 720), QSize(1600, 900), QSize(1920, 1080)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        window().resize(size);
        // As many columns as cards of 190 with 20 between fit beside the side margins of 24.
        const int columns = grid->property("columns").toInt();
        EXPECT_EQ(columns, std::clamp(int((grid->width() - 2 * 24 + 20) / (190 + 20)), 2, 12));
        ASSERT_TRUE(window().waitUntil([&] { return card(columns) != nullptr; }));
        const double top = card(0)->mapToScene(QPointF(0, 0)).y();
        for (int index = 1; index < columns; ++index)
            EXPECT_DOUBLE_EQ(card(index)->mapToScene(QPointF(0, 0)).y(), top) << index;
        EXPECT_GT(card(columns)->mapToScene(QPointF(0, 0)).y(), top) << "the next card starts the second row";
        // The row ends at the right margin: no column's worth of room is left beside it.
        const double rowEnd = card(columns - 1)->mapToScene(QPointF(card(columns - 1)->width(), 0)).x();
        const double gridEnd = grid->mapToScene(QPointF(grid->width(), 0)).x() - 24;
        EXPECT_LE(rowEnd, gridEnd + 0.5);
        EXPECT_LT(gridEnd - rowEnd, 1 + columns) << "only the rounding to whole pixels is left";
        window().settle(300ms);
        window().shot(QStringLiteral("series-grid-%1x%2").arg(size.width()).arg(size.height()));

        // Down from the first card to the first of the second row; Left there opens the categories,
        // Right comes back, Up returns to the first row and Up again to the search field.
        window().press(Qt::Key_Down);
        ASSERT_TRUE(focusedOn(cardName(0))) << window().focusedName().toStdString();
        window().press(Qt::Key_Down);
        ASSERT_EQ(window().focusedName(), cardName(columns));
        window().press(Qt::Key_Left);
        ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("seriesGroupsSidebar")); }))
            << window().focusedName().toStdString();
        window().press(Qt::Key_Right);
        ASSERT_TRUE(focusedOn(cardName(columns))) << window().focusedName().toStdString();
        window().press(Qt::Key_Right);
        EXPECT_EQ(window().focusedName(), cardName(columns + 1));
        window().press(Qt::Key_Left);
        window().press(Qt::Key_Up);
        ASSERT_EQ(window().focusedName(), cardName(0));
        // Down row after row reaches the last one, from the row before it too.
        const int rows = (40 + columns - 1) / columns;
        window().press(Qt::Key_Down, Qt::NoModifier, rows - 1);
        EXPECT_EQ(window().focusedName(), cardName((rows - 1) * columns));
        window().press(Qt::Key_Up, Qt::NoModifier, rows);
        EXPECT_TRUE(focusedOn(QStringLiteral("series.desktop.search"))) << window().focusedName().toStdString();
    }
    window().resize(gui::GuiWindow::kDesktopSize);

}

// A resize that builds the tab's other form (desktop, tablet, phone) keeps the focus on the card it was
// on, in sight, and the arrows go on from there.
TEST_F(SeriesScreenGui, TheFocusedCardKeepsItsPlaceThroughResizesThatChangeTheForm)
{
    ASSERT_NO_FATAL_FAILURE(focusCard20OfALongCategory());
    for (const QSize size : {QSize(800, 1000), gui::GuiWindow::kDesktopSize, QSize(390, 844), QSize(1920, 1080), QSize(800, 1000),
                             QSize(390, 844), gui::GuiWindow::kDesktopSize}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window().resize(size);
        EXPECT_TRUE(window().waitUntil([&] { return window().focusedName() == QStringLiteral("seriesCard-20")
                                                    && FocusRules::isFocusVisible(window().focusedItem()); }, 10s))
            << window().focusedName().toStdString();
        window().settle(300ms);
        window().shot(QStringLiteral("series-card-kept-%1x%2").arg(size.width()).arg(size.height()));
    }
    window().press(Qt::Key_Right);
    EXPECT_EQ(window().focusedName(), QStringLiteral("seriesCard-21"));
}

// The phone's bottom bar floats over the page: the focused card, reached by a resize or by Down, stands
// whole above it, its title included.
TEST_F(SeriesScreenGui, AtAPhoneSizeTheFocusedCardStandsClearOfTheBottomBar)
{
    ASSERT_NO_FATAL_FAILURE(focusCard20OfALongCategory());
    window().resize(QSize(390, 844));
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName() == QStringLiteral("seriesCard-20"); }, 10s));
    window().settle(400ms);
    EXPECT_TRUE(gui::focusStandsClearOfTheBottomBar(window()));
    window().shot(QStringLiteral("series-phone-card-clear-of-the-bar"));
    for (int row = 0; row < 3; ++row) {
        window().press(Qt::Key_Down);
        window().settle(400ms);
        EXPECT_TRUE(gui::focusStandsClearOfTheBottomBar(window()));
    }
    window().resize(gui::GuiWindow::kDesktopSize);
}

TEST_F(SeriesScreenGui, RowsThatChangeUnderTheGridKeepItsLoadedCardsAndTheFocusOnItsCard)
{
    addSeriesOfACategory(QStringLiteral("Bulk Series"), 40);
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    tab()->selectGroup(QStringLiteral("Bulk Series"));
    const auto cardTitle = [&](int card) { return tab()->cards()->index(card).data(MediaCardListModel::TitleRole).toString(); };
    // The category's own first page: until it comes the cards of the list before stay, and a next page
    // asked for meanwhile would be theirs, dropped with them.
    ASSERT_TRUE(window().waitUntil([&] {
        return cardTitle(0) == QLatin1String("Bulk Series 00") && tab()->cards()->count() == 30 && !tab()->reloading();
    }, 20s));
    tab()->loadMore();
    ASSERT_TRUE(window().waitUntil([&] { return tab()->cards()->count() == 40 && !tab()->loadingMore(); }, 20s));
    // Down into the grid and row after row to a card of the second page.
    const int columns = window().find(QStringLiteral("seriesGrid"))->property("columns").toInt();
    const int rows = 35 / columns;
    ASSERT_GE(rows * columns, 30);
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Down, Qt::NoModifier, rows);
    const QString focused = QStringLiteral("seriesCard-%1").arg(rows * columns);
    ASSERT_EQ(window().focusedName(), focused);

    // A background write renames the focused series (as a source refresh would) and tells the lists. The
    // card shows the TMDB title that the cards' warm-up may have found first: it is renamed too.
    const qint64 id = providerContainer().read(seriesProvider)->items().at(rows * columns).row()->id;
    ::waitFor(serviceLocator().get<AppDatabase>().write([id](DbSession &s) {
        s.execute(QStringLiteral("UPDATE series SET name = 'Renamed Series', tmdb_title = 'Renamed Series' WHERE id = ?"), {id});
    }));
    PlaylistRowsRevision::bump();
    const auto focusedTitle = [&] { return cardTitle(rows * columns); };
    ASSERT_TRUE(window().waitUntil([&] { return focusedTitle() == QLatin1String("Renamed Series"); }, 20s))
        << tab()->cards()->count() << " cards, " << focusedTitle().toStdString();
    EXPECT_EQ(tab()->cards()->count(), 40);
    EXPECT_EQ(window().focusedName(), focused);
    window().press(Qt::Key_Right);
    EXPECT_EQ(window().focusedName(), QStringLiteral("seriesCard-%1").arg(rows * columns + 1));
}

TEST_F(SeriesScreenGui, WhileTheProfileLocksSensitiveContentTheDesktopTabAndItsSearchLeaveItOutUntilThePin)
{
    addAdultCategorySeries();
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    ASSERT_TRUE(window().waitUntil([&] { return tab()->count() == 2 && tab()->cards()->count() == 2; }, 20s));
    auto *categories = window().find(QStringLiteral("seriesGroupsSidebar"))->findChild<CategoriesSidebarController *>();
    ASSERT_TRUE(categories);
    ASSERT_TRUE(categories->shownNames().contains(QStringLiteral("XXX")));

    // The profile's parental setting locks sensitive content behind a parental PIN: the adult category
    // is one locked entry, and its series leaves the grid, the count and the tab's search.
    gui::setParentalLock(ParentalControlScope::sensitiveContent, true, QStringLiteral("2468"));
    ASSERT_TRUE(window().waitUntil([&] { return categories->shownNames().contains(kLockedSensitiveCategory); }));
    EXPECT_FALSE(categories->shownNames().contains(QStringLiteral("XXX")));
    ASSERT_TRUE(window().waitUntil([&] { return tab()->count() == 1 && tab()->cards()->count() == 1; }, 20s)) << tab()->count();
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("series.desktop.search"))) << window().focusedName().toStdString();
    window().type(QStringLiteral("Night"));
    ASSERT_TRUE(window().waitUntil([&] { return tab()->status() == SeriesScreenModel::Empty; }, 20s)) << tab()->cards()->count();
    window().settle(300ms);
    window().shot(QStringLiteral("series-locked-search"));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesClearSearch"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return tab()->status() == SeriesScreenModel::Items && tab()->cards()->count() == 1; }, 20s));

    // The locked entry asks for the PIN: a wrong one keeps it locked, the right one opens the category.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Left);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("seriesGroupsSidebar")); }));
    const QString locked = QStringLiteral("category_") + kLockedSensitiveCategory;
    for (int presses = 0; presses < categories->visibleCount() + 2 && window().focusedName() != locked; ++presses)
        window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), locked);
    window().settle(300ms);
    window().shot(QStringLiteral("series-locked-category"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("profile-pin-input"))) << window().focusedName().toStdString();
    window().type(QStringLiteral("1357"));
    EXPECT_EQ(window().focusedName(), QStringLiteral("profile-pin-input")) << "a wrong PIN keeps the dialog open";
    window().settle(300ms);
    window().shot(QStringLiteral("series-locked-category-pin"));
    EXPECT_EQ(tab()->count(), 1);
    window().type(QStringLiteral("2468"));
    ASSERT_TRUE(window().waitUntil([&] { return categories->shownNames().contains(QStringLiteral("XXX")); }));
    EXPECT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("seriesGroupsSidebar")); }))
        << window().focusedName().toStdString();
    EXPECT_TRUE(window().waitUntil([&] { return tab()->count() == 2 && tab()->cards()->count() == 2; }, 20s)) << tab()->count();

    // With the flag off, the categories show as before.
    gui::setParentalLock(ParentalControlScope::sensitiveContent, false, QStringLiteral("2468"));
    EXPECT_TRUE(categories->shownNames().contains(QStringLiteral("XXX")));
}

TEST_F(SeriesScreenGui, TheSimilarRailOfASeriesTmdbRecommendsNothingForShowsItsCategoryAndOpensByKeys)
{
    addAnotherDemoCategorySeries();
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    ASSERT_TRUE(window().waitUntil([&] { return tab()->cards()->count() == 2; }, 20s));
    ASSERT_NO_FATAL_FAILURE(openSeriesCard(QStringLiteral("Signal Tones")));

    // Down row after row, past the seasons and the episodes, to the rail: the other series of the category.
    ASSERT_TRUE(railShows(QStringLiteral("seriesSimilarRail")));
    for (int presses = 0; presses < 6 && !window().focusedName().startsWith(QLatin1String("seriesSimilarCard-")); ++presses)
        window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesSimilarCard-0"));
    // The card shows the poster of its series' TMDB record: the row has none, and TMDB matched its title.
    SimilarTitlesModel *similar = modelIn<SimilarTitlesModel>(QStringLiteral("seriesDetailScreen"));
    ASSERT_TRUE(similar);
    ASSERT_TRUE(window().waitUntil(
        [&] { return similar->titles().value(0).toMap().value(QStringLiteral("imageUrl")).toString().contains(QLatin1String("/w500/tv-")); }, 20s));
    EXPECT_EQ(window().focusedName(), QStringLiteral("seriesSimilarCard-0"));
    window().settle(500ms);
    window().shot(QStringLiteral("series-similar"));

    // OK opens it over the page; Back returns to the demo series.
    const qint64 demo = qint64(page()->seriesId());
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] {
        SeriesDetailScreenModel *opened = focusedPage();
        return opened && qint64(opened->seriesId()) != demo && opened->status() == SeriesDetailScreenModel::Ready;
    }, 20s)) << window().focusedName().toStdString();
    EXPECT_EQ(focusedPage()->title(), QStringLiteral("Aurora Lines"));
    // Its row has no plot: the page shows the one of the TMDB record.
    EXPECT_TRUE(window().waitUntil([&] { return focusedPage()->plot().contains(QStringLiteral("\"Aurora Lines\"")); }, 20s))
        << focusedPage()->plot().toStdString();
    window().settle(500ms);
    window().shot(QStringLiteral("series-similar-opened"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return focusedPage() && qint64(focusedPage()->seriesId()) == demo; }))
        << window().focusedName().toStdString();
}

TEST_F(SeriesScreenGui, AtAPhoneSizeTheSeriesPageIsOneColumnWalkedByKeys)
{
    addAnotherDemoCategorySeries();
    giveTheDemoSeriesACast();
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    ASSERT_TRUE(window().waitUntil([&] { return tab()->cards()->count() == 2; }, 20s));
    ASSERT_NO_FATAL_FAILURE(openSeriesCard(QStringLiteral("Signal Tones")));
    ASSERT_EQ(page()->seasons().size(), 2);

    window().resize(QSize(390, 844));
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesPhonePlay"))) << window().focusedName().toStdString();
    EXPECT_TRUE(window().find(QStringLiteral("seriesPhoneBody"))->isVisible());
    window().settle(500ms);
    window().shot(QStringLiteral("series-phone-page"));

    // Down to the actions: Watched marks the series, and the mark is the stored one.
    window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesPhoneFavorite"));
    window().press(Qt::Key_Right);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesPhoneWatched"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page()->watchedMark()->watched() && !page()->watchedMark()->busy(); }));
    window().settle(300ms);
    window().shot(QStringLiteral("series-phone-watched"));

    // Then the seasons, and the episodes one under the other.
    window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesPhoneSeason-0"));
    // The cast stands over the seasons; a photo that does not load leaves the person placeholder.
    QQuickItem *cast = window().find(QStringLiteral("seriesCastSection"));
    ASSERT_TRUE(cast && cast->isVisible());
    EXPECT_EQ(window().find(QStringLiteral("seriesCastList"))->property("count").toInt(), 2);
    window().settle(500ms);
    window().shot(QStringLiteral("series-phone-cast"));
    // The demo's TMDB gives its first season an air date.
    EXPECT_EQ(window().find(QStringLiteral("seriesPhoneSeasonRelease"))->property("text").toString(),
              QStringLiteral("Season 1 release: 01/09/2024"));
    // Its pill says so on a second line, and the season without one has none; the info row above names
    // the creator and the status TMDB gave.
    const auto pillDetail = [&](int season) {
        return window().find(QStringLiteral("seriesPhoneSeason-%1").arg(season))->findChild<QQuickItem *>(QStringLiteral("seriesPillDetail"));
    };
    EXPECT_EQ(pillDetail(0)->property("text").toString(), QStringLiteral("01/09/2024"));
    EXPECT_TRUE(pillDetail(0)->isVisible());
    EXPECT_FALSE(pillDetail(1)->isVisible());
    QQuickItem *status = window().find(QStringLiteral("seriesInfo-status"));
    ASSERT_TRUE(status && status->isVisible());
    EXPECT_EQ(status->property("value").toString(), AppTexts::instance().table().seriesStatusReturning());
    // The facts count the seasons TMDB knows, not the ones listed.
    EXPECT_TRUE(page()->facts().contains(AppTexts::instance().table().seriesSeasonCount(1))) << page()->facts().join(QLatin1Char('|')).toStdString();
    window().settle(400ms);
    window().shot(QStringLiteral("series-phone-seasons"));
    window().press(Qt::Key_Right);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page()->seasonIndex() == 1 && page()->episodes()->count() == 1; }));
    window().press(Qt::Key_Left);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page()->seasonIndex() == 0 && page()->episodes()->count() == 3; }));
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesPhoneEpisode-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesPhoneEpisode-1"));
    EXPECT_EQ(page()->episodeIndex(), 1);
    window().settle(400ms);
    window().shot(QStringLiteral("series-phone-episodes"));

    // On past the last episode to the similar series, scrolled into the window.
    ASSERT_TRUE(railShows(QStringLiteral("seriesPhoneSimilarRail")));
    window().press(Qt::Key_Down, Qt::NoModifier, 2);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesPhoneSimilarCard-0"));
    window().settle(400ms);
    window().shot(QStringLiteral("series-phone-similar"));
    window().press(Qt::Key_Up);
    EXPECT_EQ(window().focusedName(), QStringLiteral("seriesPhoneEpisode-2"));
    window().resize(gui::GuiWindow::kDesktopSize);
    EXPECT_TRUE(focusedOn(QStringLiteral("seriesPlayButton"))) << window().focusedName().toStdString();
}

TEST_F(SeriesScreenGui, ACatalogueSeriesPageMarksItInMyListAsTheCatalogueDoes)
{
    // The demo series stands for a series mirrored from the server catalogue of the signed-in profile.
    ::waitFor(serviceLocator().get<AppDatabase>().write([](DbSession &s) {
        s.execute(QStringLiteral(
            "UPDATE series SET catalog_v2_item_id = 'series:signal-tones', catalog_v2_content_type = 'series', tmdb_id = '9101', "
            "catalog_v2_profile_id = (SELECT backend_id FROM profiles WHERE profiles.id = series.profile_id), "
            "catalog_v2_source_id = (SELECT backend_id FROM playlists WHERE playlists.id = series.playlist_id) "
            "WHERE id = (SELECT MIN(id) FROM series WHERE group_title = 'Demo Series')"));
    }));
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    ASSERT_NO_FATAL_FAILURE(openSeriesCard(QStringLiteral("Signal Tones")));
    const std::optional<SeriesData> row = ::waitFor(serviceLocator().get<AppDatabase>().read([](DbSession &s) {
        return s.selectOne<SeriesTable>(QStringLiteral("WHERE catalog_v2_item_id = 'series:signal-tones'"));
    }));
    ASSERT_TRUE(row && catalogV2SeriesViewFromMirror(*row));
    CatalogV2FavoriteController &catalogue = serviceLocator().get<CatalogV2FavoriteController>();
    ASSERT_FALSE(page()->favorite());

    // Right along the hero's actions to My list.
    for (int presses = 0; presses < 4 && window().focusedName() != QLatin1String("seriesFavoriteButton"); ++presses)
        window().press(Qt::Key_Right);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesFavoriteButton"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page()->favorite(); }));
    EXPECT_TRUE(::waitFor(catalogue.isSeriesFavorite(*catalogV2SeriesViewFromMirror(*row))));
    EXPECT_EQ(window().focusedName(), QStringLiteral("seriesFavoriteButton"));
    window().settle(300ms);
    window().shot(QStringLiteral("series-catalogue-in-my-list"));

    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return !page()->favorite(); }));
    EXPECT_FALSE(::waitFor(catalogue.isSeriesFavorite(*catalogV2SeriesViewFromMirror(*row))));

    // On a television a catalogue episode's actions offer its watched mark alone.
    ASSERT_TRUE(page()->catalogueSeries());
    window().find(QStringLiteral("seriesPlayButton"))->forceActiveFocus();
    ASSERT_NO_FATAL_FAILURE(showPageAsOnATelevision());
    for (int presses = 0; presses < 4 && !window().focusedName().startsWith(QLatin1String("seriesEpisode-")); ++presses)
        window().press(Qt::Key_Down);
    ASSERT_TRUE(window().focusedName().startsWith(QLatin1String("seriesEpisode-"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Menu);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisodeActionWatchedFocus"))) << window().focusedName().toStdString();
    EXPECT_FALSE(window().find(QStringLiteral("seriesEpisodeActionDownload"))->isVisible());
    window().press(Qt::Key_Down);
    EXPECT_EQ(window().focusedName(), QStringLiteral("seriesEpisodeActionWatchedFocus"));
    window().settle(400ms);
    window().shot(QStringLiteral("series-catalogue-tv-episode-actions"));
    window().press(Qt::Key_Escape);
    EXPECT_TRUE(window().waitUntil([&] { return window().focusedName().startsWith(QLatin1String("seriesEpisode-")); }))
        << window().focusedName().toStdString();
}

TEST_F(SeriesScreenGui, ACatalogueSeriesPageShowsTheCataloguesStatusNetworksAndTheTvdbCredit)
{
    // The backend's demo portal is published for the signed-in profile, and the demo series stands for
    // its series there, which the catalogue knows the status, networks and further sources of.
    const QString backendProfile = demoBackendProfile();
    const QString portal = publishDemoPortal(backendProfile);
    ASSERT_FALSE(portal.isEmpty());
    ::waitFor(serviceLocator().get<AppDatabase>().write([portal, backendProfile](DbSession &s) {
        s.execute(QStringLiteral("UPDATE series SET catalog_v2_content_type = 'series', catalog_v2_item_id = ?, catalog_v2_profile_id = ?, "
                                 "catalog_v2_source_id = ? WHERE id = (SELECT MIN(id) FROM series WHERE group_title = 'Demo Series')"),
                  {QStringLiteral("series:%1:1").arg(portal), backendProfile, portal});
    }));
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    ASSERT_NO_FATAL_FAILURE(openSeriesCard(QStringLiteral("Signal Tones")));
    const AppLocalizations &texts = AppTexts::instance().table();

    // The status joins the facts, in the UI language; two networks show under the genres.
    const auto factOf = [&](const QString &kind) {
        for (const QVariant &fact : page()->heroMetadata())
            if (fact.toMap().value(QStringLiteral("kind")).toString() == kind)
                return fact.toMap().value(QStringLiteral("text")).toString();
        return QString();
    };
    ASSERT_TRUE(window().waitUntil([&] { return page()->creditsTheTvdb(); }, 20s));
    EXPECT_EQ(factOf(QStringLiteral("status")), texts.seriesStatusReturning());
    EXPECT_TRUE(factOf(QStringLiteral("provider")).isEmpty());
    QQuickItem *status = window().find(QStringLiteral("seriesMetadata-status"));
    ASSERT_TRUE(status && status->isVisible());
    QQuickItem *networks = window().find(QStringLiteral("seriesNetworks"));
    ASSERT_TRUE(networks && networks->isVisible());
    EXPECT_TRUE(window().find(QStringLiteral("seriesNetwork-1")));
    // Its category stands over its title.
    EXPECT_EQ(page()->categoryName(), QStringLiteral("Demo Series"));
    EXPECT_TRUE(window().find(QStringLiteral("seriesCategoryName"))->isVisible());
    window().settle(500ms);
    window().shot(QStringLiteral("series-catalogue-facts"));

    // Down past the rows below the hero to the credit line, which names TheTVDB's site.
    for (int presses = 0; presses < 6 && window().focusedName() != QLatin1String("series.credit.thetvdb"); ++presses)
        window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("series.credit.thetvdb"));
    EXPECT_EQ(window().find(QStringLiteral("series.credit.thetvdb"))->property("text").toString(),
              texts.seriesTheTvdbCredit(QStringLiteral("thetvdb.com")));
    window().settle(500ms);
    window().shot(QStringLiteral("series-catalogue-credit"));
    window().press(Qt::Key_Up);
    EXPECT_NE(window().focusedName(), QStringLiteral("series.credit.thetvdb"));

    // At a phone's width the facts name the first network, and the credit closes the page.
    window().resize(QSize(390, 844));
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesPhonePlay"))) << window().focusedName().toStdString();
    EXPECT_TRUE(page()->facts().contains(QStringLiteral("Canal Démo"))) << page()->facts().join(QLatin1Char('|')).toStdString();
    for (int presses = 0; presses < 12 && window().focusedName() != QLatin1String("series.credit.thetvdb"); ++presses)
        window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("series.credit.thetvdb"));
    window().settle(400ms);
    window().shot(QStringLiteral("series-catalogue-phone-credit"));
    window().resize(gui::GuiWindow::kDesktopSize);

    // On a television the networks and the credit close the page under the rail.
    ASSERT_NO_FATAL_FAILURE(showPageAsOnATelevision());
    EXPECT_TRUE(window().find(QStringLiteral("seriesTvNetworks"))->isVisible());
    for (int presses = 0; presses < 6 && window().focusedName() != QLatin1String("series.credit.thetvdb"); ++presses)
        window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("series.credit.thetvdb"));
    window().settle(500ms);
    window().shot(QStringLiteral("series-catalogue-tv-credit"));
}

TEST_F(SeriesScreenGui, OnATelevisionTheSeriesPageIsWalkedByTheRemote)
{
    addAnotherDemoCategorySeries();
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    ASSERT_TRUE(window().waitUntil([&] { return tab()->cards()->count() == 2; }, 20s));
    const AppLocalizations &texts = AppTexts::instance().table();

    // A series of one season names it in place of the pills.
    ASSERT_NO_FATAL_FAILURE(openSeriesCard(QStringLiteral("Aurora Lines")));
    ASSERT_NO_FATAL_FAILURE(showPageAsOnATelevision());
    EXPECT_TRUE(window().find(QStringLiteral("seriesTvSeasonName"))->isVisible());
    QQuickItem *pill = window().find(QStringLiteral("seriesSeason-0"));
    EXPECT_FALSE(pill && pill->isVisible());
    EXPECT_FALSE(window().find(QStringLiteral("seriesSourceButton"))->isVisible()) << "one source, no quality choice";
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSeasonDownload"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisode-0"))) << window().focusedName().toStdString();
    window().settle(500ms);
    window().shot(QStringLiteral("series-tv-one-season"));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return !window().find(QStringLiteral("seriesDetailScreen")); }, 10s));

    // The demo series, the card beside: its hero's actions walked by Right; Watched reads the same once
    // marked.
    const QString opened = window().focusedName();
    ASSERT_TRUE(opened.startsWith(QLatin1String("seriesCard-"))) << opened.toStdString();
    window().press(opened == QLatin1String("seriesCard-0") ? Qt::Key_Right : Qt::Key_Left);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page() && page()->status() == SeriesDetailScreenModel::Ready; }, 20s));
    ASSERT_EQ(page()->title(), QStringLiteral("Signal Tones"));
    ASSERT_NO_FATAL_FAILURE(showPageAsOnATelevision());
    window().settle(800ms);
    window().shot(QStringLiteral("series-tv-page"));
    // The window's height picks the compact or the regular metrics: two lines of plot, or three.
    const auto plotLines = [&] { return window().find(QStringLiteral("seriesDetailPlot"))->property("maximumLineCount").toInt(); };
    EXPECT_EQ(plotLines(), 2);
    window().resize(QSize(1920, 1080));
    EXPECT_TRUE(window().waitUntil([&] { return plotLines() == 3; })) << plotLines();
    window().settle(800ms);
    window().shot(QStringLiteral("series-tv-page-1080"));
    window().resize(gui::GuiWindow::kDesktopSize);
    ASSERT_TRUE(window().waitUntil([&] { return plotLines() == 2; })) << plotLines();
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesPlayButton"));
    for (int presses = 0; presses < 4 && window().focusedName() != QLatin1String("seriesWatchedButton"); ++presses)
        window().press(Qt::Key_Right);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesWatchedButton"));
    EXPECT_EQ(labelOf(QStringLiteral("seriesWatchedButton")), texts.watched());
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return page()->watchedMark()->watched() && !page()->watchedMark()->busy(); }));
    EXPECT_EQ(labelOf(QStringLiteral("seriesWatchedButton")), texts.watched());
    EXPECT_TRUE(window().find(QStringLiteral("seriesWatchedButton"))->property("active").toBool());

    // Down to the pills, Right past the last one to the season's download button, Left back, Down to
    // the episodes and along them; Up twice returns to Play.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSeason-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Right);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesSeason-1"));
    window().press(Qt::Key_Right);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesSeasonDownload"));
    window().press(Qt::Key_Left);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesSeason-0"));
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisode-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Right);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesEpisode-1"));
    window().settle(500ms);
    window().shot(QStringLiteral("series-tv-episodes"));
    window().press(Qt::Key_Up);
    ASSERT_TRUE(window().focusedName().startsWith(QLatin1String("seriesSeason-"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Up);
    EXPECT_EQ(window().focusedName(), QStringLiteral("seriesPlayButton"));
}

TEST_F(SeriesScreenGui, OnATelevisionTheSeriesTabIsWalkedByTheRemote)
{
    addAdultCategorySeries();
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    auto *screen = qobject_cast<QQuickItem *>(tab()->parent());
    ASSERT_TRUE(screen);
    const auto sidebarWidth = [&] { return window().find(QStringLiteral("series_categories_sidebar"))->width(); };

    // The remote-control form opens on its categories; the first cards close them and take the focus.
    screen->setProperty("tvForm", true);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();
    ASSERT_TRUE(window().waitUntil([&] { return sidebarWidth() == 0; }));
    EXPECT_TRUE(window().find(QStringLiteral("seriesCategoriesButton"))->isVisible());
    EXPECT_FALSE(window().find(QStringLiteral("series.desktop.search")));
    window().settle(300ms);
    window().shot(QStringLiteral("series-tv-tab"));

    // Left on the first column opens the categories on the one selected; Right puts the focus back.
    window().press(Qt::Key_Left);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("seriesGroupsSidebar")); }))
        << window().focusedName().toStdString();
    ASSERT_TRUE(window().waitUntil([&] { return sidebarWidth() == 220; }));
    window().settle(300ms);
    window().shot(QStringLiteral("series-tv-tab-categories"));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();

    // Up to the Categories button, OK opens them, Back closes them onto the button.
    window().press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCategoriesButton"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("seriesGroupsSidebar")); }));
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCategoriesButton"))) << window().focusedName().toStdString();

    // A category chosen in the sidebar closes it and gives its first card the focus.
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Left);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("seriesGroupsSidebar")); }));
    window().press(Qt::Key_Down);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return tab()->selectedGroup() == QLatin1String("Demo Series"); }))
        << tab()->selectedGroup().toStdString();
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();
    EXPECT_TRUE(window().waitUntil([&] { return sidebarWidth() == 0; }));

    // Cards are 1 wide for 1.65 high, the gap between rows aside.
    QQuickItem *grid = window().find(QStringLiteral("seriesGrid"));
    EXPECT_NEAR(grid->property("cellHeight").toDouble() - 24, grid->property("cardWidth").toDouble() * 1.65, 0.5);

    // The adult category comes last. While the profile locks sensitive content (its parental setting,
    // with a parental PIN) it is one locked entry; choosing it asks for the PIN: a wrong one keeps it
    // locked, the right one opens it, keeps the chosen category and puts the focus back on it.
    auto *categories = window().find(QStringLiteral("seriesGroupsSidebar"))->findChild<CategoriesSidebarController *>();
    ASSERT_TRUE(categories);
    EXPECT_EQ(categories->shownNames().last(), QStringLiteral("XXX"));
    gui::setParentalLock(ParentalControlScope::sensitiveContent, true, QStringLiteral("2468"));
    ASSERT_TRUE(window().waitUntil([&] { return categories->shownNames().last() == kLockedSensitiveCategory; }));
    window().press(Qt::Key_Left);
    const QString chosen = QStringLiteral("category_Demo Series");
    ASSERT_TRUE(focusedOn(chosen)) << window().focusedName().toStdString();
    const QString locked = QStringLiteral("category_") + kLockedSensitiveCategory;
    for (int presses = 0; presses < categories->visibleCount() && window().focusedName() != locked; ++presses)
        window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), locked);
    window().settle(300ms);
    window().shot(QStringLiteral("series-tv-tab-locked-category"));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("profile-pin-input"))) << window().focusedName().toStdString();
    window().type(QStringLiteral("1111"));
    EXPECT_EQ(window().focusedName(), QStringLiteral("profile-pin-input")) << "a wrong PIN keeps the dialog open";
    EXPECT_EQ(categories->shownNames().last(), kLockedSensitiveCategory);
    window().type(QStringLiteral("2468"));
    ASSERT_TRUE(window().waitUntil([&] { return categories->shownNames().last() == QStringLiteral("XXX"); }));
    ASSERT_TRUE(focusedOn(chosen)) << window().focusedName().toStdString();
    EXPECT_EQ(tab()->selectedGroup(), QStringLiteral("Demo Series"));
    window().press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();

    // Back on the first card of the grid at its top goes to the navigation bar.
    window().press(Qt::Key_Escape);
    EXPECT_TRUE(window().waitUntil([&] { return window().focusIsInside(QStringLiteral("topNavigation")); }))
        << window().focusedName().toStdString();
    screen->setProperty("tvForm", false);
}

TEST_F(SeriesScreenGui, OnANativeTabletTheEpisodesStandInColumnsWalkedByKeys)
{
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    ASSERT_NO_FATAL_FAILURE(openSeriesCard(QStringLiteral("Signal Tones")));
    ASSERT_EQ(page()->episodes()->count(), 3);

    // A tablet held in landscape: three cards to a row. Written as QML would, so that the size changes
    // to come do not take it back.
    QQmlProperty::write(window().find(QStringLiteral("seriesPhoneBody")), QStringLiteral("nativeTablet"), true);
    window().resize(QSize(1000, 700));
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesPhonePlay"))) << window().focusedName().toStdString();
    for (int presses = 0; presses < 4 && !window().focusedName().startsWith(QLatin1String("seriesPhoneEpisode-")); ++presses)
        window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesPhoneEpisode-0"));
    const QPointF first = positionOf(QStringLiteral("seriesPhoneEpisode-0"));
    EXPECT_DOUBLE_EQ(positionOf(QStringLiteral("seriesPhoneEpisode-2")).y(), first.y());
    EXPECT_GT(positionOf(QStringLiteral("seriesPhoneEpisode-2")).x(), positionOf(QStringLiteral("seriesPhoneEpisode-1")).x());
    window().press(Qt::Key_Right, Qt::NoModifier, 3);
    EXPECT_EQ(window().focusedName(), QStringLiteral("seriesPhoneEpisode-2")) << "Right stops at the end of the row";
    EXPECT_EQ(page()->episodeIndex(), 2);
    window().settle(500ms);
    window().shot(QStringLiteral("series-tablet-landscape"));
    window().press(Qt::Key_Up);
    EXPECT_EQ(window().focusedName(), QStringLiteral("seriesPhoneSeason-0"));

    // Turned to portrait: two to a row, the third under the first; Down walks the column.
    window().resize(QSize(700, 1000));
    ASSERT_TRUE(window().waitUntil([&] { return positionOf(QStringLiteral("seriesPhoneEpisode-2")).y() > first.y(); }));
    EXPECT_DOUBLE_EQ(positionOf(QStringLiteral("seriesPhoneEpisode-2")).x(), positionOf(QStringLiteral("seriesPhoneEpisode-0")).x());
    window().find(QStringLiteral("seriesPhoneEpisode-0"))->forceActiveFocus();
    window().press(Qt::Key_Down);
    EXPECT_EQ(window().focusedName(), QStringLiteral("seriesPhoneEpisode-2"));
    window().press(Qt::Key_Up);
    window().press(Qt::Key_Right);
    EXPECT_EQ(window().focusedName(), QStringLiteral("seriesPhoneEpisode-1"));
    window().settle(500ms);
    window().shot(QStringLiteral("series-tablet-portrait"));

    // Menu asks for the episode's actions here too.
    window().press(Qt::Key_Menu);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisodeActionWatchedFocus"))) << window().focusedName().toStdString();
    window().settle(400ms);
    window().shot(QStringLiteral("series-tablet-episode-actions"));
    window().press(Qt::Key_Escape);
    EXPECT_TRUE(focusedOn(QStringLiteral("seriesPhoneEpisode-1"))) << window().focusedName().toStdString();

    QQmlProperty::write(window().find(QStringLiteral("seriesPhoneBody")), QStringLiteral("nativeTablet"), false);
    window().resize(gui::GuiWindow::kDesktopSize);
    EXPECT_TRUE(focusedOn(QStringLiteral("seriesPlayButton"))) << window().focusedName().toStdString();
}

TEST_F(SeriesScreenGui, AnEpisodesActionsMarkItWatchedAndBackAndOfferItsDownload)
{
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    ASSERT_NO_FATAL_FAILURE(openSeriesCard(QStringLiteral("Signal Tones")));
    const AppLocalizations &texts = AppTexts::instance().table();
    for (int presses = 0; presses < 4 && !window().focusedName().startsWith(QLatin1String("seriesEpisode-")); ++presses)
        window().press(Qt::Key_Down);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesEpisode-0"));
    window().press(Qt::Key_Right);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesEpisode-1"));
    ASSERT_FALSE(episodeWatched(1));
    QSignalSpy notices(page(), &SeriesDetailScreenModel::noticeRequested);

    // Holding OK opens the sheet on its first option; letting go does not choose it.
    QTest::keyPress(window().window(), Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisodeActionWatchedFocus"))) << window().focusedName().toStdString();
    QTest::keyRelease(window().window(), Qt::Key_Return);
    window().settle(400ms);
    ASSERT_TRUE(sheetShown());
    EXPECT_EQ(window().find(QStringLiteral("seriesEpisodeActionsHeading"))->property("text").toString(), page()->episodeHeading(1));
    EXPECT_TRUE(page()->episodeHeading(1).startsWith(QStringLiteral("E2 · "))) << page()->episodeHeading(1).toStdString();
    EXPECT_EQ(window().find(QStringLiteral("seriesEpisodeActionWatched"))->property("label").toString(), texts.markAsWatched());
    EXPECT_TRUE(window().find(QStringLiteral("seriesEpisodeActionDownload"))->isVisible());
    EXPECT_EQ(window().find(QStringLiteral("seriesEpisodeActionDownload"))->property("label").toString(), texts.downloadAction());
    window().shot(QStringLiteral("series-episode-actions"));
    window().press(Qt::Key_Down);
    EXPECT_EQ(window().focusedName(), QStringLiteral("seriesEpisodeActionDownloadFocus"));
    window().press(Qt::Key_Up);
    ASSERT_EQ(window().focusedName(), QStringLiteral("seriesEpisodeActionWatchedFocus"));

    // OK closes the sheet, the focus goes back to the card, and the episode is marked: that is said.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return episodeWatched(1); }, 10s));
    EXPECT_FALSE(sheetShown());
    EXPECT_TRUE(focusedOn(QStringLiteral("seriesEpisode-1"))) << window().focusedName().toStdString();
    ASSERT_TRUE(window().waitUntil([&] { return !notices.isEmpty(); }));
    EXPECT_EQ(notices.at(0).at(0).toString(), QStringLiteral("success"));
    EXPECT_EQ(notices.at(0).at(1).toString(), texts.seriesEpisodeMarkedWatched());

    // Menu on the watched episode offers to take the mark off; Back leaves it.
    window().press(Qt::Key_Menu);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisodeActionWatchedFocus"))) << window().focusedName().toStdString();
    EXPECT_EQ(window().find(QStringLiteral("seriesEpisodeActionWatched"))->property("label").toString(), texts.movieMarkUnwatched());
    window().settle(400ms);
    window().shot(QStringLiteral("series-episode-actions-watched"));
    window().press(Qt::Key_Escape);
    EXPECT_TRUE(focusedOn(QStringLiteral("seriesEpisode-1"))) << window().focusedName().toStdString();
    EXPECT_TRUE(episodeWatched(1));
    EXPECT_EQ(notices.size(), 1);

    window().press(Qt::Key_Menu);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisodeActionWatchedFocus"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return !episodeWatched(1); }, 10s));
    ASSERT_TRUE(window().waitUntil([&] { return notices.size() == 2; }));
    EXPECT_EQ(notices.at(1).at(1).toString(), texts.seriesEpisodeMarkedUnwatched());
    EXPECT_TRUE(focusedOn(QStringLiteral("seriesEpisode-1"))) << window().focusedName().toStdString();

    // In French.
    AppLanguageNotifier &language = *providerContainer().read(appLanguageProvider);
    language.setLanguage(AppLanguage::fr);
    window().press(Qt::Key_Menu);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisodeActionWatchedFocus"))) << window().focusedName().toStdString();
    EXPECT_EQ(window().find(QStringLiteral("seriesEpisodeActionWatched"))->property("label").toString(), QStringLiteral("Marquer comme vu"));
    EXPECT_EQ(window().find(QStringLiteral("seriesEpisodeActionDownload"))->property("label").toString(), QStringLiteral("Télécharger"));
    window().settle(400ms);
    window().shot(QStringLiteral("series-episode-actions-fr"));
    window().press(Qt::Key_Escape);
    language.setLanguage(AppLanguage::en);
}

TEST_F(SeriesScreenGui, ASourceThatCameWhileThePageWasOpenIsOfferedAtPlay)
{
    // The demo series has the TMDB id that its second source will share, the one TMDB knows it by.
    ::waitFor(serviceLocator().get<AppDatabase>().write([](DbSession &s) {
        s.execute(QStringLiteral("UPDATE series SET tmdb_id = ? WHERE id = (SELECT MIN(id) FROM series WHERE group_title = 'Demo Series')"),
                  {kDemoSeriesTmdbId});
    }));
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    ASSERT_NO_FATAL_FAILURE(openSeriesCard(QStringLiteral("Signal Tones")));
    ASSERT_TRUE(page()->sources().isEmpty());

    addSecondSourceOfTheDemoSeries(kDemoSeriesTmdbId);
    ASSERT_TRUE(window().waitUntil([&] { return !window().find(QStringLiteral("seriesPlayButton"))->property("holding").toBool(); }));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName().startsWith(QLatin1String("sourceCard-")); }))
        << window().focusedName().toStdString();
    EXPECT_EQ(page()->sources().size(), 2);
    QObject *picker = window().find(QStringLiteral("seriesDetailScreen"))->findChild<QObject *>(QStringLiteral("seriesSourcePicker"));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->property("title").toString(), QStringLiteral("Signal Tones"));
    window().settle(400ms);
    window().shot(QStringLiteral("series-source-found-at-play"));

    // Dismissed: nothing plays and the source shown stays.
    const int shown = page()->sourceIndex();
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesPlayButton"))) << window().focusedName().toStdString();
    EXPECT_FALSE(player());
    EXPECT_EQ(page()->sourceIndex(), shown);
}

TEST_F(SeriesScreenGui, ACatalogueSeriesOfTheTabOpensOnItsPageWithTheCataloguesEpisodes)
{
    // The backend's demo portal is published for the signed-in profile: the tab pages its catalogue.
    const QString backendProfile = demoBackendProfile();
    const QString portal = publishDemoPortal(backendProfile);
    ASSERT_FALSE(portal.isEmpty());
    // The demo source on this device stands for the published portal.
    ::waitFor(serviceLocator().get<AppDatabase>().write([portal](DbSession &s) {
        s.execute(QStringLiteral("UPDATE playlists SET backend_id = ? WHERE id = (SELECT playlist_id FROM series WHERE group_title = 'Demo Series' "
                                 "ORDER BY id LIMIT 1)"),
                  {portal});
    }));
    ProviderSourceReadiness source;
    source.type = QStringLiteral("XTREAM");
    source.hasPublishedCatalog = true;
    ActiveProviderReadiness published{backendProfile, {}};
    published.snapshot.sources = {source};
    providerContainer().read(providerIngestReadinessProvider)->set(std::make_shared<const ActiveProviderReadiness>(published));
    ASSERT_NO_FATAL_FAILURE(openSeriesTab());
    // The catalogue's series come first on its pages.
    tab()->retry();
    ASSERT_TRUE(window().waitUntil([&] { return tab()->status() == SeriesScreenModel::Items; }, 30s));
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window().focusedName().toStdString();
    window().press(Qt::Key_Return);
    // Its page lists the catalogue's episodes, mirrored into the series' row.
    ASSERT_TRUE(window().waitUntil([&] { return page() && page()->status() == SeriesDetailScreenModel::Ready; }, 30s));
    EXPECT_TRUE(page()->catalogueSeries());
    EXPECT_GT(page()->episodes()->rowCount(), 0);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesPlayButton"))) << window().focusedName().toStdString();
    window().settle(500ms);
    window().shot(QStringLiteral("series-catalogue-from-tab"));
}
