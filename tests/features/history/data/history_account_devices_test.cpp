// Two installations of one account against the development backend: what one watches, removes or
// changes in its history reaches the other at its sync, and the later change of an item wins.
#include "features/history/data/backend/history_backend_client.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/history/data/sync/episode_progress_sync.h"

#include "core/errors/http_client_error.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"

#include "account_player_home.h"
#include "backend_fault_proxy.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kFilm = QStringLiteral("tmdb:603");
const QString kMovie = QStringLiteral("MOVIE");

struct Installation : AccountPlayerHome {
    Installation(const QString &apiBaseUrl, const QString &backendProfileId, const QString &token)
        : AccountPlayerHome(apiBaseUrl, backendProfileId, token)
    {
        // A series of the profile's source that both installations know by its TMDB id.
        auto job = [profile = localProfileId, playlist = playlistId](DbSession &s) {
            auto series = SeriesCompanion::insert(profile, playlist, QStringLiteral("Dark"));
            series.tmdbId = std::optional<QString>(QStringLiteral("70523"));
            const qint64 seriesId = s.insert(series);
            const qint64 season = s.insert(SeasonsCompanion::insert(profile, seriesId, QStringLiteral("Season 1"), 1));
            std::vector<qint64> episodes;
            for (int number = 1; number <= 2; ++number)
                episodes.push_back(s.insert(EpisodesCompanion::insert(profile, seriesId, season, number, QStringLiteral("Episode"),
                                                                      QStringLiteral("http://provider.test/series/u/p/%1.mkv").arg(number))));
            return std::pair{seriesId, episodes};
        };
        std::vector<qint64> episodeIds;
        std::tie(seriesId, episodeIds) = ::waitFor(db->write(std::move(job)));
        firstEpisode = episodeIds.at(0);
        secondEpisode = episodeIds.at(1);
        episodeSync = std::make_unique<EpisodeProgressSync>(
            EpisodeProgressSync::Dependencies{.db = *db, .backend = *backend, .session = session, .preferences = preferences, .clock = clock});
        episodes = std::make_unique<EpisodeWatchRepository>(*db, clock, episodeSync.get());
        client = std::make_unique<HistoryBackendClient>(*backend, session);
        history = std::make_unique<HistoryRepository>(
            HistoryRepository::Dependencies{.db = *db, .preferences = preferences, .clock = clock, .backend = client.get()});
    }
    ~Installation()
    {
        ::waitFor(history->drainBackgroundWork());
        ::waitFor(episodeSync->drainBackgroundWork());
        history.reset();
        episodes.reset();
    }

    void watch(const QString &itemId, qint64 position, const QString &type = kMovie)
    {
        HistoryProgressWrite write;
        write.itemId = itemId;
        write.itemName = QStringLiteral("The Matrix");
        write.itemType = type;
        write.positionSeconds = position;
        write.durationSeconds = 8160;
        write.profileId = profileId;
        ::waitFor(history->saveProgress(write));
        ::waitFor(history->drainBackgroundWork());
        clock.advance(1s);
    }
    bool sync() { return ::waitFor(history->syncHistory(profileId)); }
    std::optional<qint64> positionOf(const QString &itemId, const QString &type = kMovie)
    {
        const std::optional<PlaybackProgressData> row = ::waitFor(history->getProgress(itemId, type, profileId));
        return row ? std::optional<qint64>(row->position) : std::nullopt;
    }
    QStringList continueWatching()
    {
        QStringList ids;
        for (const PlaybackProgressData &row : ::waitFor(history->getContinueWatching(profileId)))
            ids << row.itemId;
        return ids;
    }

    std::unique_ptr<HistoryBackendClient> client;
    std::unique_ptr<HistoryRepository> history;
    std::unique_ptr<EpisodeProgressSync> episodeSync;
    std::unique_ptr<EpisodeWatchRepository> episodes;
    qint64 seriesId = 0;
    qint64 firstEpisode = 0;
    qint64 secondEpisode = 0;
};

class HistoryAccountDevicesTest : public AccountDevicesTest {
protected:
    std::unique_ptr<Installation> install(const QString &apiBaseUrl = {})
    {
        return std::make_unique<Installation>(apiBaseUrl.isEmpty() ? s_backend->apiBaseUrl() : apiBaseUrl, backendProfileId,
                                              account.accessToken);
    }
};

} // namespace

TEST_F(HistoryAccountDevicesTest, AFilmWatchedToTheMiddleOnOneResumesThereOnTheOther)
{
    const auto desk = install();
    const auto tv = install();
    desk->watch(kFilm, 4080);

    EXPECT_TRUE(tv->sync());
    EXPECT_EQ(tv->continueWatching(), QStringList{kFilm});
    EXPECT_EQ(tv->positionOf(QStringLiteral("603")), 4080);
    EXPECT_FALSE(tv->sync()) << "nothing new since its cursor";

    // Played on further on the second, the first follows.
    tv->watch(kFilm, 5000);
    EXPECT_TRUE(desk->sync());
    EXPECT_EQ(desk->positionOf(kFilm), 5000);
}

TEST_F(HistoryAccountDevicesTest, ARemovalOnOneDisappearsOnTheOther)
{
    const auto desk = install();
    const auto tv = install();
    desk->watch(kFilm, 4080);
    desk->watch(QStringLiteral("tmdb:604"), 60);
    ASSERT_TRUE(tv->sync());

    EXPECT_EQ(::waitFor(tv->history->removeFromHistory(kFilm, kMovie, tv->profileId)), 1);
    ::waitFor(tv->history->drainBackgroundWork());
    EXPECT_TRUE(tv->history->pendingRemovals(backendProfileId).isEmpty()) << "the backend took the removal";

    EXPECT_TRUE(desk->sync());
    EXPECT_EQ(desk->positionOf(kFilm), std::nullopt);
    EXPECT_EQ(desk->continueWatching(), QStringList{QStringLiteral("tmdb:604")});
    EXPECT_FALSE(tv->sync());
    EXPECT_EQ(tv->continueWatching(), QStringList{QStringLiteral("tmdb:604")}) << "the removed film does not come back";
}

TEST_F(HistoryAccountDevicesTest, ConflictingChangesEndWithTheLaterOneOnBoth)
{
    const auto desk = install();
    const auto tv = install();
    desk->watch(kFilm, 100);
    ASSERT_TRUE(tv->sync());

    // Both change the film from the same version; the second push finds a newer version and wins,
    // being the later change.
    desk->watch(kFilm, 200);
    tv->watch(kFilm, 300);
    EXPECT_TRUE(desk->sync());
    EXPECT_EQ(desk->positionOf(kFilm), 300);
    tv->sync();
    EXPECT_EQ(tv->positionOf(kFilm), 300);
}

TEST_F(HistoryAccountDevicesTest, WithTheBackendDownLocalWorkStaysAndIsSentLater)
{
    BackendFaultProxy proxy(s_backend->port());
    const auto desk = install(proxy.apiBaseUrl());
    const auto tv = install();
    desk->watch(kFilm, 4080);
    desk->watch(QStringLiteral("tmdb:604"), 60);
    ASSERT_TRUE(tv->sync());

    proxy.fail("DELETE", "/api/history/.*", 503);
    proxy.fail("POST", "/api/history.*", 503);
    proxy.fail("GET", "/api/history/.*", 503);
    EXPECT_EQ(::waitFor(desk->history->removeFromHistory(kFilm, kMovie, desk->profileId)), 1);
    desk->watch(QStringLiteral("tmdb:605"), 900);
    ::waitFor(desk->history->drainBackgroundWork());
    EXPECT_FALSE(desk->sync());
    EXPECT_EQ(desk->history->pendingRemovals(backendProfileId), QStringList{QStringLiteral("MOVIE::tmdb:603")});
    EXPECT_EQ(desk->continueWatching(), (QStringList{QStringLiteral("tmdb:605"), QStringLiteral("tmdb:604")}));

    proxy.heal();
    desk->sync();
    EXPECT_TRUE(desk->history->pendingRemovals(backendProfileId).isEmpty());
    EXPECT_TRUE(tv->sync());
    EXPECT_EQ(tv->continueWatching(), (QStringList{QStringLiteral("tmdb:605"), QStringLiteral("tmdb:604")}));
}

TEST_F(HistoryAccountDevicesTest, AnEditWhosePushFailedIsSentAtTheNextSync)
{
    BackendFaultProxy proxy(s_backend->port());
    const auto desk = install(proxy.apiBaseUrl());
    const auto tv = install();
    desk->watch(kFilm, 100);
    desk->sync();

    // The backend keeps the version this edit starts from, but never gets the edit.
    proxy.fail("POST", "/api/history.*", 503);
    desk->clock.advance(1min);
    desk->watch(kFilm, 4000);
    proxy.heal();

    desk->sync();
    ::waitFor(desk->history->drainBackgroundWork());
    EXPECT_EQ(desk->positionOf(kFilm), 4000);
    tv->sync();
    EXPECT_EQ(tv->positionOf(kFilm), 4000);
}

TEST_F(HistoryAccountDevicesTest, AnotherAccountsProfileIsRefusedAsMissing)
{
    DevBackendAccount stranger{*s_backend};
    const auto desk = install();
    desk->watch(kFilm, 4080);
    Installation intruder(s_backend->apiBaseUrl(), backendProfileId, stranger.accessToken);
    intruder.watch(kFilm, 1);
    EXPECT_FALSE(intruder.sync());
    EXPECT_TRUE(intruder.continueWatching() == QStringList{kFilm}) << "its own row stays";
    EXPECT_EQ(account.call("GET", QStringLiteral("/history/") + backendProfileId + QStringLiteral("/sync"))
                  .toObject()
                  .value(QStringLiteral("history"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QStringLiteral("position"))
                  .toInt(),
              4080)
        << "the owner's entry is untouched";
    try {
        stranger.call("GET", QStringLiteral("/history/") + backendProfileId + QStringLiteral("/sync"));
        ADD_FAILURE() << "another account read the history";
    } catch (const HttpClientError &error) {
        EXPECT_EQ(error.statusCode(), 404) << "answered as a missing profile";
    }
}

TEST_F(HistoryAccountDevicesTest, EpisodeProgressFollowsTheLaterPlayAndSurvivesTheBackendBeingDown)
{
    BackendFaultProxy proxy(s_backend->port());
    const auto desk = install(proxy.apiBaseUrl());
    const auto tv = install();

    // Finished on the second, watched on the first after its sync.
    ::waitFor(tv->episodes->saveEpisodeProgress(tv->localProfileId, tv->secondEpisode, 2950, 3000));
    ::waitFor(tv->episodeSync->drainBackgroundWork());
    EXPECT_TRUE(::waitFor(desk->episodes->syncEpisodeWatchProgress(desk->profileId)));
    EXPECT_EQ(::waitFor(desk->episodes->getWatchedEpisodeIds(desk->localProfileId, desk->seriesId)), QSet<qint64>{desk->secondEpisode});

    // Saved while the backend is down: kept, and sent at the next sync once it is back.
    proxy.fail("POST", "/api/episode-watch-progress", 503);
    proxy.fail("GET", "/api/episode-watch-progress/.*", 503);
    desk->clock.advance(60s);
    ::waitFor(desk->episodes->saveEpisodeProgress(desk->localProfileId, desk->firstEpisode, 600, 3000));
    ::waitFor(desk->episodeSync->drainBackgroundWork());
    EXPECT_FALSE(::waitFor(desk->episodes->syncEpisodeWatchProgress(desk->profileId)));
    EXPECT_EQ(desk->episodeSync->pendingPushes(backendProfileId), QStringList{QString::number(desk->firstEpisode)});
    ASSERT_TRUE(::waitFor(desk->episodes->getEpisodeProgress(desk->firstEpisode, desk->localProfileId)));
    proxy.heal();
    ::waitFor(desk->episodes->syncEpisodeWatchProgress(desk->profileId));
    EXPECT_TRUE(desk->episodeSync->pendingPushes(backendProfileId).isEmpty());
    EXPECT_EQ(::waitFor(desk->episodes->getEpisodeProgress(desk->firstEpisode, desk->localProfileId))->position, 600);

    EXPECT_TRUE(::waitFor(tv->episodes->syncEpisodeWatchProgress(tv->profileId)));
    EXPECT_EQ(::waitFor(tv->episodes->getEpisodeProgress(tv->firstEpisode, tv->localProfileId))->position, 600);

    // A removal on one goes on the other.
    ::waitFor(tv->episodes->removeEpisodeProgress(tv->secondEpisode, tv->localProfileId));
    ::waitFor(tv->episodeSync->drainBackgroundWork());
    EXPECT_TRUE(::waitFor(desk->episodes->syncEpisodeWatchProgress(desk->profileId)));
    EXPECT_FALSE(::waitFor(desk->episodes->getEpisodeProgress(desk->secondEpisode, desk->localProfileId)));
}
