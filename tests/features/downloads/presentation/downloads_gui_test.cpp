// Downloads in the real signed-in player, driven by keys: the demo film and an episode downloaded, the
// downloads screen opened from the settings, offline mode switched on, the offline home listing both,
// and the film deleted from the downloads screen once back online.
#include "core/database/app_database.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"
#include "core/navigation/navigation_index.h"
#include "core/navigation/top_navigation_items.h"
#include "core/config/feature_flags.h"
#include "core/providers/provider_container.h"
#include "di/service_locator.h"
#include "features/downloads/data/download_manager.h"
#include "features/downloads/providers/download_services.h"
#include "features/offline/providers/offline_mode_controller.h"
#include "features/player/providers/player_environment.h"

#include "dev_backend_process.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "task_wait.h"

#include <QFile>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class TestTriggerView final : public DownloadTriggerView {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<bool> confirmReplace(DownloadItem, std::optional<QString>) override { co_return true; }
    void showDownloadAdded(const QString &) override {}
    void showUnableToStart() override {}
    void showInsufficientStorage() override {}
};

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
    void openDownloadsFromSettings()
    {
        for (int presses = 0; presses < 3 && window.focusedName() != QLatin1String("homeTab"); ++presses) {
            window.press(Qt::Key_Escape);
            window.waitUntil([&] { return window.focusedName() == QLatin1String("homeTab"); }, 3s);
        }
        ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
        const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
        int position = 0;
        while (position < items.size() && items.at(position).destination != NavigationIndex::settings)
            ++position;
        ASSERT_LT(position, items.size());
        window.press(Qt::Key_Right, Qt::NoModifier, position);
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([] { return NavigationIndex::instance().currentIndex() == NavigationIndex::settings; }, 10s));
        window.press(Qt::Key_Down);
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QLatin1String("settings.tv.category.")); }, 10s));
        for (int presses = 0; presses < 8 && window.focusedName() != QLatin1String("settings.tv.category.downloads"); ++presses)
            window.press(Qt::Key_Down);
        ASSERT_TRUE(focusedOn(QStringLiteral("settings.tv.category.downloads")));
        window.press(Qt::Key_Right);
        ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("settings.tv.content.downloads")); }, 10s))
            << window.focusedName().toStdString();
        // The downloads are the page's first row.
        for (int presses = 0; presses < 3 && window.focusedName() != QLatin1String("settings.downloads.myDownloads.row"); ++presses)
            window.press(Qt::Key_Up);
        ASSERT_TRUE(focusedOn(QStringLiteral("settings.downloads.myDownloads.row"))) << window.focusedName().toStdString();
        window.press(Qt::Key_Return);
        ASSERT_TRUE(focusedOn(QStringLiteral("downloadsInProgressTab")));
    }

    DevBackendProcess backend{QStringList(), DevBackendProcess::DemoMedia::generated};
    gui::GuiWindow window;
};

} // namespace

TEST_F(DownloadsGui, TheDemoFilmAndAnEpisodeAreDownloadedListedOfflineAndDeleted)
{
    ASSERT_TRUE(gui::startInProfile(window, backend));
    ASSERT_TRUE(window.waitUntil([&] { return !demoFilm().streamUrl.isEmpty() && demoEpisode().has_value(); }, 60s));

    const std::unique_ptr<DownloadTrigger> trigger = appDownloadTrigger();
    ASSERT_TRUE(trigger);
    TestTriggerView view;
    EXPECT_EQ(::waitFor(trigger->triggerMovieDownload(demoFilm(), view)), DownloadTriggerOutcome::started);
    const DemoEpisode episode = *demoEpisode();
    EXPECT_EQ(::waitFor(trigger->triggerEpisodeDownload(view, episode.episode, episode.seasonNumber, episode.series)),
              DownloadTriggerOutcome::started);

    openDownloadsFromSettings();
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("downloadsTitle")) != nullptr; }, 10s));
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-in-progress"));

    ASSERT_TRUE(window.waitUntil([&] { return completed().size() == 2; }, 120s));
    window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("downloadsCompletedTab")));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("downloadsCompletedTile-1")) != nullptr; }, 10s));
    window.press(Qt::Key_Down);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("downloadsCompletedTile-0")); }, 10s))
        << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-completed"));

    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("downloadsScreen")) == nullptr; }, 10s));
    providerContainer().read(offlineModeControllerProvider)->forceOffline(OfflineBypassSource::splash);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("offlineModeScreen")) != nullptr; }, 20s));
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineModeGoOnline")));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("offlineHomeMoviesCard-0")) != nullptr
                                           && window.find(QStringLiteral("offlineHomeEpisodesCard-0")) != nullptr; }, 20s));
    window.settle(300ms);
    window.shot(QStringLiteral("downloads-offline-home"));

    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("offlineHomeMovies")));
    window.settle(200ms);
    window.shot(QStringLiteral("downloads-offline-film-focused"));

    // Back online, the completed tab deletes the film with its file.
    providerContainer().read(offlineModeControllerProvider)->setOnline();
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
    window.press(Qt::Key_Down);
    // The tile of the film: its actions are "Play offline" then "Delete".
    const int filmRow = window.find(QStringLiteral("downloadsCompletedTile-0-title"))->property("text").toString() == filmItem->title ? 0 : 1;
    if (filmRow == 1)
        window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("downloadsCompletedTile-%1-play").arg(filmRow)));
    window.press(Qt::Key_Right);
    ASSERT_TRUE(focusedOn(QStringLiteral("downloadsCompletedTile-%1-delete").arg(filmRow)));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return completed().size() == 1 && !QFile::exists(filmPath); }, 10s));
    window.settle(500ms);
    window.shot(QStringLiteral("downloads-film-deleted"));
}
