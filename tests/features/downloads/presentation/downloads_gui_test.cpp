// Downloads in the real signed-in player, driven by keys: the demo film downloaded from its page (its
// action then opens the downloads and says how far it is), an episode then its season from the series
// page (the episode already downloaded asks before it is replaced), the downloads screen opened from the
// settings and the film played from its file there; offline mode entered from the recovery dialog of a
// source that stopped answering, the offline home listing the film to continue, the film and the series,
// the engine playing the film and an episode of the series' sheet from their files; "Go online", and the
// film deleted from the downloads screen, then "Clear all" with its question. At a phone's width the film's page downloads the film from its
// phone action, which then says it is available offline.
#include "app/main_layout/top_navigation_items.h"
#include "core/config/feature_flags.h"
#include "core/database/app_database.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "features/downloads/data/download_manager.h"
#include "features/downloads/presentation/snack_bar_trigger_view.h"
#include "features/downloads/providers/download_services.h"
#include "features/movies/presentation/movies_screen_model.h"
#include "features/offline/providers/offline_mode_controller.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/providers/player_environment.h"
#include "features/series/presentation/series_detail_screen_model.h"
#include "features/sources/providers/source_list_providers.h"
#include "shared/widgets/app_snack_bar.h"

#include "dev_backend_process.h"
#include "fake_http_server.h"
#include "gui/gui_window.h"
#include "gui/player_on_screen.h"
#include "gui/signed_in_player.h"
#include "log_capture.h"
#include "task_wait.h"

#include <QFile>
#include <QLocale>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class DownloadsGui : public ::testing::Test {
protected:
    static qint64 profileId() { return PlayerServices::current().environment->activeProfileIdInt(); }
    static AppDatabase &database() { return serviceLocator().get<AppDatabase>(); }
    static DownloadsRepository &downloads() { return serviceLocator().get<DownloadsRepository>(); }

    Channel demoFilm()
    {
        const qint64 profile = profileId();
        auto job = [profile](DbSession &s) {
            return s.query(QStringLiteral("SELECT id, name, stream_url FROM movies WHERE profile_id = ? AND name LIKE "
                                          "'The Test Pattern%' LIMIT 1"),
                           {profile});
        };
        const SqlRows rows = ::waitFor(database().read(std::move(job)));
        Channel film;
        if (rows.empty())
            return film;
        film.id = rows.at(0).at(0).integer();
        film.name = rows.at(0).at(1).text();
        film.streamUrl = rows.at(0).at(2).text();
        film.itemType = QStringLiteral("MOVIE");
        film.duration = 0;
        return film;
    }
    struct DemoEpisode {
        EpisodesData episode;
        qint64 seasonNumber = 0;
        std::optional<SeriesData> series;
    };
    std::optional<DemoEpisode> demoEpisode()
    {
        const qint64 profile = profileId();
        auto job = [profile](DbSession &s) -> std::optional<DemoEpisode> {
            const std::optional<EpisodesData> episode =
                s.selectOne<EpisodesTable>(QStringLiteral("WHERE profile_id = ? ORDER BY id LIMIT 1"), {profile});
            if (!episode)
                return std::nullopt;
            const std::optional<SeasonsData> season = s.selectOne<SeasonsTable>(QStringLiteral("WHERE id = ?"), {episode->seasonId});
            return DemoEpisode{*episode, season ? season->seasonNumber : 0,
                               s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ?"), {episode->seriesId})};
        };
        return ::waitFor(database().read(std::move(job)));
    }
    QList<DownloadItem> completed()
    {
        auto job = [profile = profileId()](DbSession &s) {
            QList<DownloadItem> items;
            for (const DownloadRow &row : s.select<DownloadsTable>(QStringLiteral("WHERE profile_id = ? AND status = 'completed'"), {profile}))
                items.append(DownloadItem::fromRow(row));
            return items;
        };
        return ::waitFor(database().read(std::move(job)));
    }
    bool focusedOn(const QString &name) { return window.waitUntil([&] { return window.focusedName() == name; }, 10s); }
    QList<DownloadItem> downloadsOf(const QString &itemType)
    {
        auto job = [profile = profileId(), itemType](DbSession &s) {
            QList<DownloadItem> items;
            for (const DownloadRow &row : s.select<DownloadsTable>(QStringLiteral("WHERE profile_id = ? AND item_type = ?"), {profile, itemType}))
                items.append(DownloadItem::fromRow(row));
            return items;
        };
        return ::waitFor(database().read(std::move(job)));
    }
    template <typename Model> Model *modelIn(const QString &objectName)
    {
        QQuickItem *item = window.find(objectName);
        return item ? item->findChild<Model *>() : nullptr;
    }
    void backToHomeTab()
    {
        for (int presses = 0; presses < 4 && window.focusedName() != QLatin1String("homeTab"); ++presses) {
            window.press(Qt::Key_Escape);
            window.waitUntil([&] { return window.focusedName() == QLatin1String("homeTab"); }, 3s);
        }
        ASSERT_TRUE(focusedOn(QStringLiteral("homeTab"))) << window.focusedName().toStdString();
    }
    // From home's header, right to the destination's item and into its page.
    void openDestination(int destination)
    {
        const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
        int position = 0;
        while (position < items.size() && items.at(position).destination != destination)
            ++position;
        ASSERT_LT(position, items.size());
        window.press(Qt::Key_Right, Qt::NoModifier, position);
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return NavigationIndex::instance().currentIndex() == destination; }, 10s));
    }
    // From home's header into the Movies grid and the demo film's page, on its Play.
    void openDemoFilmPage()
    {
        ASSERT_TRUE(focusedOn(QStringLiteral("homeTab"))) << window.focusedName().toStdString();
        openDestination(NavigationIndex::movies);
        const auto movies = [&] { return modelIn<MoviesScreenModel>(QStringLiteral("page-2")); };
        ASSERT_TRUE(window.waitUntil([&] { return movies() && movies()->cards()->count() > 0; }, 30s));
        const QList<MovieItem> shown = movies()->shownItems();
        const auto film = std::find_if(shown.begin(), shown.end(), [&](const MovieItem &item) { return item.id == demoFilm().id; });
        ASSERT_NE(film, shown.end());
        window.press(Qt::Key_Down);
        ASSERT_TRUE(focusedOn(QStringLiteral("movieCard-0"))) << window.focusedName().toStdString();
        window.press(Qt::Key_Right, Qt::NoModifier, int(film - shown.begin()));
        window.press(Qt::Key_Return);
        ASSERT_TRUE(focusedOn(QStringLiteral("movieDetailPlay"))) << window.focusedName().toStdString();
    }
    // The page's download action follows its download up to its end.
    bool saysAvailableOffline(const QString &action)
    {
        const auto label = [&] { return window.find(action)->property("label").toString(); };
        const bool done = window.waitUntil([&] { return label() == AppTexts::instance().table().downloadAvailableOffline(); }, 60s);
        EXPECT_TRUE(done) << label().toStdString();
        return done && window.find(action)->property("status").toString() == QLatin1String("completed");
    }
    // With a download on its way or done, OK on the action opens the downloads; Back returns to it.
    void opensTheDownloadsAndComesBack(const QString &action)
    {
        window.press(Qt::Key_Return);
        ASSERT_TRUE(focusedOn(QStringLiteral("downloadsInProgressTab"))) << window.focusedName().toStdString();
        window.press(Qt::Key_Escape);
        ASSERT_TRUE(focusedOn(action)) << window.focusedName().toStdString();
        ASSERT_EQ(downloadsOf(QStringLiteral("MOVIE")).size(), 1);
    }
    void openDownloadsFromSettings()
    {
        backToHomeTab();
        openDestination(NavigationIndex::settings);
        window.press(Qt::Key_Down);
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QLatin1String("settings.tv.category.")); }, 10s));
        // The page opens on the category last shown: Down to the end of the list, then Up. Each press
        // waits for the focus to move, so that none goes past the row.
        bool atEnd = false;
        for (int presses = 0; presses < 16 && window.focusedName() != QLatin1String("settings.tv.category.downloads"); ++presses) {
            const QString before = window.focusedName();
            window.press(atEnd ? Qt::Key_Up : Qt::Key_Down);
            atEnd = !window.waitUntil([&] { return window.focusedName() != before; }, 2s) || atEnd;
        }
        ASSERT_TRUE(focusedOn(QStringLiteral("settings.tv.category.downloads"))) << window.focusedName().toStdString();
        window.press(Qt::Key_Right);
        ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("settings.tv.content.downloads")); }, 10s))
            << window.focusedName().toStdString();
        // The downloads row stands under the storage tile, whose "Clear all" takes the focus once the
        // downloads it counts are read.
        for (int presses = 0; presses < 4 && window.focusedName() != QLatin1String("settings.downloads.myDownloads.row"); ++presses)
            window.press(window.focusedName() == QLatin1String("storageClearAll") ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_TRUE(focusedOn(QStringLiteral("settings.downloads.myDownloads.row"))) << window.focusedName().toStdString();
        window.press(Qt::Key_Return);
        ASSERT_TRUE(focusedOn(QStringLiteral("downloadsInProgressTab")));
    }

    // From the completed tab down past the storage tile's "Clear all" to the film's tile, on its "Play
    // offline"; gives its row.
    int focusCompletedFilm(const DownloadItem &film)
    {
        int filmRow = 0;
        while (filmRow < 3 && window.find(QStringLiteral("downloadsCompletedTile-%1-title").arg(filmRow))->property("text").toString() != film.title)
            ++filmRow;
        window.press(Qt::Key_Down);
        EXPECT_TRUE(focusedOn(QStringLiteral("storageClearAll"))) << window.focusedName().toStdString();
        window.press(Qt::Key_Down, Qt::NoModifier, filmRow + 1);
        EXPECT_TRUE(focusedOn(QStringLiteral("downloadsCompletedTile-%1-play").arg(filmRow))) << window.focusedName().toStdString();
        return filmRow;
    }
    // A second source of the profile that stops answering: its health check ends in the recovery
    // dialog, whose "Continue offline" is how the user enters offline mode. Gives the source's row.
    qint64 addFailingSource()
    {
        broken.respond("GET", "/kiosk.m3u", 502, "bad gateway", "text/plain");
        auto job = [profile = profileId(), url = broken.url(QStringLiteral("/kiosk.m3u")).toString()](DbSession &s) {
            return s.insert(PlaylistsCompanion::insert(profile, QStringLiteral("Kiosk"), url, QStringLiteral("M3U")));
        };
        const qint64 id = ::waitFor(database().write(std::move(job)));
        providerContainer().invalidate(playlistsProvider);
        return id;
    }
    void removeSource(qint64 id)
    {
        auto job = [id](DbSession &s) { s.execute(QStringLiteral("DELETE FROM playlists WHERE id = ?"), {id}); };
        ::waitFor(database().write(std::move(job)));
        providerContainer().invalidate(playlistsProvider);
    }

    // The item lies whole within the offline home's visible page.
    bool inSight(const QString &name)
    {
        QQuickItem *page = window.find(QStringLiteral("offlineHomePage"));
        QQuickItem *item = window.find(name);
        if (!page || !item)
            return false;
        const QRectF shown = item->mapRectToItem(page, QRectF(0, 0, item->width(), item->height()));
        return shown.top() >= 0 && shown.bottom() <= page->height();
    }

    // OK on the focused card opens the player on the download's file: the engine is handed the file,
    // not the address. Back closes the player.
    void playFocusedFromItsFile(const DownloadItem &download, const QString &shot)
    {
        const QString file = *serviceLocator().get<DownloadManager>().resolveFullPath(download);
        std::optional<LogCapture> log(std::in_place);
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return gui::playerScreenState(window) != nullptr; }, 20s));
        EXPECT_EQ(gui::playerScreenState(window)->fields().currentChannel.localPlaybackPath(), file);
        ASSERT_TRUE(gui::playerPlaysBeyond(window, 500ms, 30s));
        const QStringList opened = log->linesContaining(QStringLiteral("[Player] Player initialized: "));
        log.reset();
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_TRUE(opened.last().contains(QLatin1String("Player initialized: file://<local-file>"))) << opened.last().toStdString();
        window.shot(shot);
        for (int presses = 0; presses < 3 && gui::playerScreenState(window); ++presses) {
            window.press(Qt::Key_Escape);
            window.waitUntil([&] { return gui::playerScreenState(window) == nullptr; }, 5s);
        }
        ASSERT_EQ(gui::playerScreenState(window), nullptr);
    }

    DevBackendProcess backend{QStringList(), DevBackendProcess::DemoMedia::generated};
    FakeHttpServer broken;
    gui::GuiWindow window;
};

} // namespace

TEST_F(DownloadsGui, TheDemoFilmAndASeasonAreDownloadedFromTheirPagesListedPlayedOfflineAndDeleted)
{
    ASSERT_TRUE(gui::startInProfile(window, backend));
    ASSERT_TRUE(window.waitUntil([&] { return !demoFilm().streamUrl.isEmpty() && demoEpisode().has_value(); }, 60s));

    // The film's page: Right from Play past "My list", the watched mark and Trailer to Download.
    ASSERT_NO_FATAL_FAILURE(openDemoFilmPage());
    for (int presses = 0; presses < 6 && window.focusedName() != QLatin1String("movieDetailDownload"); ++presses)
        window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("movieDetailDownload"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return downloadsOf(QStringLiteral("MOVIE")).size() == 1; }, 10s));
    const auto filmAction = [&] { return window.find(QStringLiteral("movieDetailDownload")); };
    ASSERT_TRUE(window.waitUntil([&] { return filmAction()->property("status").toString() != QLatin1String("none"); }, 10s));
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-film-page"));

    // A download on its way: the action opens the downloads; it says how far the download is.
    ASSERT_NO_FATAL_FAILURE(opensTheDownloadsAndComesBack(QStringLiteral("movieDetailDownload")));
    ASSERT_TRUE(saysAvailableOffline(QStringLiteral("movieDetailDownload")));
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-film-downloaded"));

    // The series page: down to the episodes, Menu offers the focused episode's watched mark, then its download.
    backToHomeTab();
    openDestination(NavigationIndex::series);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("seriesCard-0")) != nullptr; }, 30s));
    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Return);
    const auto series = [&] { return modelIn<SeriesDetailScreenModel>(QStringLiteral("seriesDetailScreen")); };
    ASSERT_TRUE(window.waitUntil([&] { return series() && series()->status() == SeriesDetailScreenModel::Ready; }, 20s));
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesPlayButton"))) << window.focusedName().toStdString();
    for (int presses = 0; presses < 4 && !window.focusedName().startsWith(QLatin1String("seriesEpisode-")); ++presses) {
        window.press(Qt::Key_Down);
        window.settle(100ms);
    }
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisode-0"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Menu);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisodeActionWatchedFocus"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisodeActionDownloadFocus"))) << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-episode-actions"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return downloadsOf(QStringLiteral("EPISODE")).size() == 1; }, 10s));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QLatin1String("seriesEpisode-")); }, 10s))
        << window.focusedName().toStdString();

    // Up to the season's download: the episode already downloaded asks first and Cancel keeps it; the
    // two others follow it.
    window.press(Qt::Key_Menu);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesEpisodeActionWatchedFocus"))) << window.focusedName().toStdString();
    ASSERT_TRUE(window.waitUntil([&] {
        return window.find(QStringLiteral("seriesEpisodeActionDownload"))->property("label").toString() != AppTexts::instance().table().downloadAction();
    }, 10s));
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-episode-actions-downloaded"));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QLatin1String("seriesEpisode-")); }, 10s))
        << window.focusedName().toStdString();
    // The download sits at the far end of the season pills' header: Up to the pills, Right past the
    // last one. The whole season is downloaded once confirmed.
    for (int presses = 0; presses < 3 && !window.focusedName().startsWith(QLatin1String("seriesSeason-")); ++presses)
        window.press(Qt::Key_Up);
    for (int presses = 0; presses < 4 && window.focusedName() != QLatin1String("seriesSeasonDownload"); ++presses)
        window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSeasonDownload"))) << window.focusedName().toStdString();
    QSignalSpy snacks(&AppSnackBar::instance(), &AppSnackBar::requested);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Right);
    window.press(Qt::Key_Return);
    const auto replaceAsked = [&] {
        QObject *dialog = window.find(QStringLiteral("seriesDetailScreen"))->findChild<QObject *>(QStringLiteral("seriesDownloadReplaceDialog"));
        return dialog && dialog->property("opened").toBool() && window.focusedName() == QLatin1String("removalCancel");
    };
    ASSERT_TRUE(window.waitUntil(replaceAsked, 10s)) << window.focusedName().toStdString();
    EXPECT_EQ(window.find(QStringLiteral("removalConfirm"))->property("text").toString(), AppTexts::instance().table().downloadReplaceConfirm());
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-replace-dialog"));
    const qint64 firstEpisodeDownload = downloadsOf(QStringLiteral("EPISODE")).front().id;
    window.press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesSeasonDownload"))) << window.focusedName().toStdString();
    ASSERT_TRUE(window.waitUntil([&] { return downloadsOf(QStringLiteral("EPISODE")).size() == 3; }, 10s));
    // One snack names the season and counts the episodes it added.
    const QString seasonAdded = AppTexts::instance().table().downloadSeasonAdded(QStringLiteral("Season 1"),
                                                                                 AppTexts::instance().table().seriesEpisodeCount(2));
    EXPECT_TRUE(window.waitUntil([&] {
        return std::any_of(snacks.begin(), snacks.end(), [&](const QList<QVariant> &snack) { return snack.at(1).toString() == seasonAdded; });
    }, 10s)) << seasonAdded.toStdString();
    const QList<DownloadItem> episodes = downloadsOf(QStringLiteral("EPISODE"));
    EXPECT_TRUE(std::any_of(episodes.begin(), episodes.end(), [&](const DownloadItem &item) { return item.id == firstEpisodeDownload; }));

    openDownloadsFromSettings();
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("downloadsTitle")) != nullptr; }, 10s));
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-in-progress"));

    ASSERT_TRUE(window.waitUntil([&] { return completed().size() == 4; }, 120s));
    window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("downloadsCompletedTab")));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("downloadsCompletedTile-3")) != nullptr; }, 10s));
    const QList<DownloadItem> films = downloadsOf(QStringLiteral("MOVIE"));
    ASSERT_EQ(films.size(), 1);
    const int filmRow = focusCompletedFilm(films.front());
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-completed"));
    // "Play offline" plays the film from its file, online too; it is then the one title to continue.
    playFocusedFromItsFile(films.front(), QStringLiteral("downloads-completed-playing"));
    ASSERT_TRUE(focusedOn(QStringLiteral("downloadsCompletedTile-%1-play").arg(filmRow))) << window.focusedName().toStdString();

    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("downloadsScreen")) == nullptr; }, 10s));
    const qint64 kiosk = addFailingSource();
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("sourceHealthRetry"); }, 90s))
        << window.focusedName().toStdString();
    window.press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn(QStringLiteral("sourceHealthOffline")));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("offlineModeScreen")) != nullptr; }, 20s));
    EXPECT_EQ(providerContainer().read(offlineModeControllerProvider)->state().bypassSource, OfflineBypassSource::healthCheck);
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineModeGoOnline")));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("offlineHomeContinueCard-0")) != nullptr
                                           && window.find(QStringLiteral("offlineHomeMoviesCard-0")) != nullptr
                                           && window.find(QStringLiteral("offlineHomeSeriesCard-0")) != nullptr; }, 20s));
    EXPECT_EQ(window.find(QStringLiteral("offlineHomeContinueCard-0"))->property("tooltip").toString(), films.front().title);
    EXPECT_EQ(window.find(QStringLiteral("offlineHomeMoviesCard-1")), nullptr);
    EXPECT_EQ(window.find(QStringLiteral("offlineHomeSeriesCard-1")), nullptr) << "the three episodes make one series";
    EXPECT_EQ(window.find(QStringLiteral("offlineHomeSeriesCard-0"))->property("subtitle").toString(), QStringLiteral("3"));
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-offline-home"));

    // Down through the storage tile, the rail and the movies; OK plays the film from its file, not from
    // its address; Back returns to its card.
    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("storageClearAll"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineHomeContinueCard-0"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineHomeMoviesCard-0"))) << window.focusedName().toStdString();
    EXPECT_TRUE(window.waitUntil([&] { return inSight(QStringLiteral("offlineHomeMoviesCard-0")); }, 5s)) << "the page follows the focus";
    window.settle(200ms);
    window.shot(QStringLiteral("downloads-offline-film-focused"));
    playFocusedFromItsFile(films.front(), QStringLiteral("downloads-offline-playing"));
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineHomeMoviesCard-0"))) << window.focusedName().toStdString();

    // The series stand beside the movies in a wide window: Right crosses to them. The series card opens
    // the sheet of its episodes in order; OK on the first closes it and plays it.
    QQuickItem *moviesGrid = window.find(QStringLiteral("offlineHomeMovies"));
    QQuickItem *seriesGrid = window.find(QStringLiteral("offlineHomeSeries"));
    EXPECT_GT(seriesGrid->mapToScene(QPointF(0, 0)).x(), window.window()->width() / 2.0 - 40) << "the right half of the page";
    EXPECT_EQ(seriesGrid->mapToScene(QPointF(0, 0)).y(), moviesGrid->mapToScene(QPointF(0, 0)).y());
    window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineHomeSeriesCard-0"))) << window.focusedName().toStdString();
    EXPECT_TRUE(window.waitUntil([&] { return inSight(QStringLiteral("offlineHomeSeriesCard-0")); }, 5s)) << "the page follows the focus";
    window.settle(200ms);
    window.shot(QStringLiteral("downloads-offline-series-focused"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineSeriesEpisode-0Focus"))) << window.focusedName().toStdString();
    QList<DownloadItem> onDisk = downloadsOf(QStringLiteral("EPISODE"));
    std::sort(onDisk.begin(), onDisk.end(), [](const DownloadItem &a, const DownloadItem &b) { return a.episodeNumber < b.episodeNumber; });
    ASSERT_EQ(onDisk.size(), 3);
    const QString firstLabel = QStringLiteral("S%1E%2")
                                   .arg(onDisk.front().seasonNumber.value_or(0), 2, 10, QLatin1Char('0'))
                                   .arg(onDisk.front().episodeNumber.value_or(0), 2, 10, QLatin1Char('0'));
    EXPECT_EQ(window.find(QStringLiteral("offlineSeriesEpisode-0"))->property("tooltip").toString(), firstLabel + u' ' + onDisk.front().title);
    ASSERT_NE(window.find(QStringLiteral("offlineSeriesEpisode-2")), nullptr);
    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineSeriesEpisode-1Focus"))) << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-offline-series-sheet"));
    window.press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineSeriesEpisode-0Focus"))) << window.focusedName().toStdString();
    playFocusedFromItsFile(onDisk.front(), QStringLiteral("downloads-offline-episode-playing"));
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineHomeSeriesCard-0"))) << window.focusedName().toStdString();

    // The failing source is gone meanwhile; Up to "Go online", which returns to the online home.
    removeSource(kiosk);
    for (int presses = 0; presses < 4 && window.focusedName() != QLatin1String("offlineModeGoOnline"); ++presses)
        window.press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineModeGoOnline"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("offlineModeScreen")) == nullptr; }, 20s));

    // Back online, the completed tab deletes the film with its file.
    ASSERT_TRUE(gui::waitForOpenHome(window));
    openDownloadsFromSettings();
    window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("downloadsCompletedTab")));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("downloadsCompletedTile-1")) != nullptr; }, 10s));
    QList<DownloadItem> before = completed();
    const auto filmItem = std::find_if(before.begin(), before.end(), [](const DownloadItem &item) { return !item.isEpisode(); });
    ASSERT_NE(filmItem, before.end());
    const QString filmPath = *serviceLocator().get<DownloadManager>().resolveFullPath(*filmItem);
    ASSERT_TRUE(QFile::exists(filmPath));
    // The film's actions are "Play offline" then "Delete".
    const int row = focusCompletedFilm(*filmItem);
    window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("downloadsCompletedTile-%1-delete").arg(row)));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return completed().size() == 3 && !QFile::exists(filmPath); }, 10s));
    window.settle(500ms);
    window.shot(QStringLiteral("downloads-film-deleted"));

    // Up to the storage tile's "Clear all": it asks first, Cancel (focused) keeps everything; confirmed,
    // every download of the profile goes with its file.
    for (int presses = 0; presses < 4 && window.focusedName() != QLatin1String("storageClearAll"); ++presses)
        window.press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("storageClearAll"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel"))) << window.focusedName().toStdString();
    EXPECT_EQ(window.find(QStringLiteral("removalConfirm"))->property("text").toString(), AppTexts::instance().table().downloadsClearAll());
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-clear-all-question"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("storageClearAll"))) << window.focusedName().toStdString();
    EXPECT_EQ(completed().size(), 3);

    QStringList files;
    for (const DownloadItem &item : completed())
        files.append(*serviceLocator().get<DownloadManager>().resolveFullPath(item));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalCancel"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("removalConfirm"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] {
        return downloadsOf(QStringLiteral("MOVIE")).isEmpty() && downloadsOf(QStringLiteral("EPISODE")).isEmpty();
    }, 10s));
    for (const QString &file : std::as_const(files))
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    ASSERT_TRUE(focusedOn(QStringLiteral("downloadsCompletedTab"))) << window.focusedName().toStdString();
    EXPECT_FALSE(window.find(QStringLiteral("storageClearAll"))->isVisible()) << "nothing left to clear";
    window.press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn(QStringLiteral("downloadsInProgressTab")));
    QQuickItem *empty = window.find(QStringLiteral("downloadsInProgressEmpty"));
    ASSERT_TRUE(window.waitUntil([&] { return empty->isVisible(); }, 10s));
    const QRectF shown = empty->mapRectToScene(QRectF(0, 0, empty->width(), empty->height()));
    EXPECT_NEAR(shown.center().x(), window.window()->width() / 2.0, 2.0) << "the empty text stands in the middle";
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-cleared"));
}

TEST_F(DownloadsGui, AtAPhoneSizeTheFilmPageDownloadsTheFilmAndThenSaysItIsAvailableOffline)
{
    ASSERT_TRUE(gui::startInProfile(window, backend));
    ASSERT_TRUE(window.waitUntil([&] { return !demoFilm().streamUrl.isEmpty(); }, 60s));
    ASSERT_NO_FATAL_FAILURE(openDemoFilmPage());

    // At a phone's width the page is the phone one: Down to the actions, Right past Watched and
    // Trailer to Download.
    window.resize(QSize(390, 844));
    ASSERT_TRUE(focusedOn(QStringLiteral("moviePhonePlay"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("moviePhoneFavorite"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Right, Qt::NoModifier, 3);
    ASSERT_TRUE(focusedOn(QStringLiteral("moviePhoneDownload"))) << window.focusedName().toStdString();
    const auto action = [&] { return window.find(QStringLiteral("moviePhoneDownload")); };
    EXPECT_EQ(action()->property("label").toString(), AppTexts::instance().table().downloadAction());
    // The last shown action ends the row: Right stays on it.
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("moviePhoneDownload"));
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-phone-film-page"));

    // A download of the film at 40 % (the demo clip downloads too fast to be seen on its way): the
    // action turns a 22-pixel ring over the share. Gone, the action offers the download again.
    QueuedDownload running;
    running.profileId = profileId();
    running.itemType = QStringLiteral("MOVIE");
    running.canonicalId = action()->property("candidates").toStringList().value(0);
    running.remoteUrl = demoFilm().streamUrl;
    running.title = demoFilm().name;
    running.relativeDirectory = QStringLiteral("downloads/profile_%1/movies").arg(running.profileId);
    running.filename = QStringLiteral("running.mkv");
    const qint64 runningId = ::waitFor(downloads().insertQueued(running));
    ::waitFor(downloads().updateStatus(runningId, DownloadStatus::downloading));
    ::waitFor(downloads().updateProgress(runningId, 400, 1000));
    const QString percent = QLocale().toString(40) + QLocale().percent();
    ASSERT_TRUE(window.waitUntil([&] { return action()->property("label").toString() == percent; }, 10s))
        << action()->property("label").toString().toStdString();
    QQuickItem *ring = window.find(QStringLiteral("moviePhoneDownloadRing"));
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->size(), QSizeF(22, 22));
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-phone-film-downloading"));
    ::waitFor(downloads().deleteById(runningId));
    ASSERT_TRUE(window.waitUntil([&] { return action()->property("status").toString() == QLatin1String("none"); }, 10s));

    // OK starts the download; the action follows it to its end.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return downloadsOf(QStringLiteral("MOVIE")).size() == 1; }, 10s));
    ASSERT_TRUE(saysAvailableOffline(QStringLiteral("moviePhoneDownload")));
    EXPECT_EQ(completed().size(), 1);
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-phone-film-downloaded"));

    // Done, OK opens the downloads instead of a second download.
    ASSERT_NO_FATAL_FAILURE(opensTheDownloadsAndComesBack(QStringLiteral("moviePhoneDownload")));
}

// A downloaded film whose file is removed behind the player's back, by keys: the downloads screen had
// listed it and its "Play offline" opens no player but says the file is missing, offering to download it
// again (focused), which brings the file back; listed once the file is gone, its tile says so and offers
// "Download again" and "Delete". Offline, its card on the home, whose file goes meanwhile, offers only
// to remove it, which empties the home.
TEST_F(DownloadsGui, AFilmWhoseFileWasRemovedSaysSoWhereListedAndWherePlayed)
{
    ASSERT_TRUE(gui::startInProfile(window, backend));
    ASSERT_TRUE(window.waitUntil([&] { return !demoFilm().streamUrl.isEmpty(); }, 60s));
    DownloadManager &manager = serviceLocator().get<DownloadManager>();
    const auto downloadTheFilm = [&] {
        QObject asker;
        ResubmissionView view(&asker);
        ASSERT_EQ(::waitFor(appDownloadTrigger()->triggerMovieDownload(demoFilm(), view)), DownloadTriggerOutcome::started);
        ASSERT_TRUE(window.waitUntil([&] { return completed().size() == 1; }, 60s));
    };
    const auto filmFile = [&] { return *manager.resolveFullPath(completed().front()); };
    const auto dialogOpen = [&] {
        QObject *dialog = window.window()->findChild<QObject *>(QStringLiteral("missingDownloadDialog"));
        return dialog && dialog->property("opened").toBool();
    };
    ASSERT_NO_FATAL_FAILURE(downloadTheFilm());
    ASSERT_TRUE(gui::waitForOpenHome(window));

    openDownloadsFromSettings();
    window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("downloadsCompletedTab")));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("downloadsCompletedTile-0")) != nullptr; }, 10s));
    focusCompletedFilm(completed().front());
    ASSERT_TRUE(QFile::remove(filmFile()));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil(dialogOpen, 10s));
    ASSERT_TRUE(focusedOn(QStringLiteral("missingDownloadAgain"))) << window.focusedName().toStdString();
    EXPECT_EQ(gui::playerScreenState(window), nullptr) << "nothing streams in place of the file";
    EXPECT_EQ(window.find(QStringLiteral("missingDownloadText"))->property("text").toString(),
              AppTexts::instance().table().downloadFileMissingText(demoFilm().name));
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-file-missing-dialog"));
    const qint64 gone = completed().front().id;
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return completed().size() == 1 && completed().front().id != gone && QFile::exists(filmFile()); }, 60s));
    EXPECT_FALSE(dialogOpen());

    // Listed once the file is gone: the tile says so and offers to download it again or delete it.
    ASSERT_TRUE(QFile::remove(filmFile()));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("downloadsScreen")) == nullptr; }, 10s));
    openDownloadsFromSettings();
    window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("downloadsCompletedTab")));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("downloadsCompletedTile-0-again")) != nullptr; }, 10s));
    EXPECT_EQ(window.find(QStringLiteral("downloadsCompletedTile-0-status"))->property("text").toString(),
              AppTexts::instance().table().downloadFileMissing());
    EXPECT_EQ(window.find(QStringLiteral("downloadsCompletedTile-0-play")), nullptr);
    window.press(Qt::Key_Down, Qt::NoModifier, 2);
    ASSERT_TRUE(focusedOn(QStringLiteral("downloadsCompletedTile-0-again"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("downloadsCompletedTile-0-delete"))) << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-file-missing-listed"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return completed().isEmpty(); }, 10s));

    // Offline, the file of a listed card goes: OK offers only to remove it, from Cancel.
    ASSERT_NO_FATAL_FAILURE(downloadTheFilm());
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("downloadsScreen")) == nullptr; }, 10s));
    providerContainer().read(offlineModeControllerProvider)->forceOffline(OfflineBypassSource::splash);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("offlineHomeMoviesCard-0")) != nullptr; }, 20s));
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineModeGoOnline")));
    while (window.focusedName() != QLatin1String("offlineHomeMoviesCard-0") && window.focusedName() != QLatin1String("offlineHomeSwitchProfile")) {
        const QString before = window.focusedName();
        window.press(Qt::Key_Down);
        if (!window.waitUntil([&] { return window.focusedName() != before; }, 3s))
            break;
    }
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineHomeMoviesCard-0"))) << window.focusedName().toStdString();
    ASSERT_TRUE(QFile::remove(filmFile()));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil(dialogOpen, 10s));
    ASSERT_TRUE(focusedOn(QStringLiteral("missingDownloadCancel"))) << window.focusedName().toStdString();
    EXPECT_FALSE(window.find(QStringLiteral("missingDownloadAgain"))->isVisible()) << "offline, nothing can be downloaded";
    EXPECT_EQ(gui::playerScreenState(window), nullptr);
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-file-missing-offline"));
    window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("missingDownloadRemove"))) << window.focusedName().toStdString();
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return completed().isEmpty(); }, 10s));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("offlineHomeEmpty"))->isVisible(); }, 10s))
        << "the removed card leaves the home";
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineModeGoOnline"))) << window.focusedName().toStdString();
    providerContainer().read(offlineModeControllerProvider)->setOnline();
}
