#include "features/playlist/data/repository_fixture.h"

namespace {

const std::string kPlaylist = "#EXTM3U\n#EXTINF:-1 group-title=\"News\",TF1\nhttp://p.test/live/u/p/101.ts\n"
                              "#EXTINF:7200 group-title=\"Films\",Heat\nhttp://p.test/movie/u/p/201.mkv\n";

class StartupMaterializationTest : public RepositoryTest {
protected:
    qint64 importedSource()
    {
        serveM3u("/list.m3u", kPlaylist);
        PlaylistRepository::M3uAdd add;
        add.name = QStringLiteral("Home");
        add.url = providerUrl(QStringLiteral("/list.m3u"));
        add.profileId = profileId;
        return ::waitFor(repository->addM3UPlaylist(add)).id;
    }
    StartupMaterializationPlan plan(bool catalogV2 = false)
    {
        return ::waitFor(repository->buildStartupMaterializationPlan(profileId, catalogV2));
    }

    QStringList events;
    StartupMaterializationEvent recorder = [this](StartupPhase phase, const QString &headline, const QString &detail, int done, int total,
                                                  const QList<StartupPlaylistStatus> &statuses) {
        const StartupPlaylistStatus &status = statuses.front();
        events.append(QStringLiteral("%1|%2|%3|%4/%5|%6:%7").arg(startupPhaseName(phase), headline, detail).arg(done).arg(total)
                          .arg(int(status.status)).arg(status.completedUnits));
    };
};

} // namespace

TEST_F(StartupMaterializationTest, PlansOnlyStaleSourcesWithoutLoadErrors)
{
    EXPECT_FALSE(::waitFor(repository->hasLocalContentForProfile(0)));
    EXPECT_EQ(::waitFor(repository->assessStartupReadiness(0, false)), StartupReadinessReport::withoutPlaylists());

    const qint64 playlistId = importedSource();
    EXPECT_TRUE(::waitFor(repository->hasLocalContentForProfile(profileId)));
    EXPECT_FALSE(plan().hasWork());
    const StartupReadinessReport fresh = ::waitFor(repository->assessStartupReadiness(profileId, false));
    EXPECT_TRUE(fresh.isReady && fresh.isFresh && !fresh.requiresBlockingMaterialization && !fresh.isFirstRun);

    clock.advance(std::chrono::hours(72));
    EXPECT_FALSE(plan().hasWork());
    clock.advance(std::chrono::milliseconds(1));
    const StartupMaterializationPlan stale = plan();
    ASSERT_EQ(stale.playlists.size(), 1);
    EXPECT_EQ(stale.totalUnits(), 4);
    EXPECT_TRUE(::waitFor(repository->assessStartupReadiness(profileId, false)).requiresBlockingMaterialization);

    execute(QStringLiteral("UPDATE playlists SET load_error = 'notFound' WHERE id = ?"), {playlistId});
    EXPECT_FALSE(plan().hasWork());
    const StartupReadinessReport withError = ::waitFor(repository->assessStartupReadiness(profileId, false));
    EXPECT_TRUE(withError.hasPlaylists && withError.isReady && withError.playlists.isEmpty());

    execute(QStringLiteral("UPDATE playlists SET load_error = NULL"));
    execute(QStringLiteral("DELETE FROM playlist_metadatas"));
    EXPECT_EQ(plan().totalUnits(), 4);
    execute(QStringLiteral("INSERT INTO playlists (profile_id, name, url, type, username, password) VALUES (?, 'X', 'http://x', 'XTREAM', 'u', 'p')"),
            {profileId});
    EXPECT_EQ(plan().totalUnits(), 8);
    EXPECT_EQ(plan(true).totalUnits(), 6);
}

TEST_F(StartupMaterializationTest, RunReportsEachStepOfAnM3uSource)
{
    importedSource();
    clock.advance(std::chrono::hours(80));
    ::waitFor(repository->materializeStartupCatalog(recorder, plan()));
    EXPECT_EQ(events.join(u'\n').toStdString(),
              "materializingLive|Loading M3U sources...|Home · downloading|0/4|1:0\n"
              "materializingLive|Loading M3U sources...|Downloading playlist|1/4|1:1\n"
              "materializingMovies|Loading M3U sources...|Inserting channels...|2/4|1:2\n"
              "materializingMovies|Loading M3U sources...|Inserting movies...|2/4|1:2\n"
              "materializingMovies|Loading M3U sources...|Organizing content...|2/4|1:2\n"
              "finalizingLocal|Loading M3U sources...|Done!|3/4|1:3\n"
              "finalizingLocal|Finalizing local catalog...|Home · finalizing|4/4|2:4");
    EXPECT_FALSE(::waitFor(repository->hasAllFtsSyncTriggers()));
    ::waitFor(repository->rebuildFtsIndexes());
    EXPECT_TRUE(::waitFor(repository->hasAllFtsSyncTriggers()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'tf1'")), 1);
}

TEST_F(StartupMaterializationTest, AFailingSourceRestoresTheTriggersAndRethrows)
{
    importedSource();
    clock.advance(std::chrono::hours(80));
    serveM3u("/list.m3u", "", 500);
    EXPECT_THROW(::waitFor(repository->materializeStartupCatalog(recorder, plan())), AppException);
    EXPECT_TRUE(::waitFor(repository->hasAllFtsSyncTriggers()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 1);
}

// A refresh cut short left its mark and a mix of two lists: the next start plans the source although it
// is fresh, says why on its status line, and writes the list over the mix.
TEST_F(StartupMaterializationTest, ARefreshCutShortIsRedoneAtTheNextStartAndSaysSo)
{
    const qint64 playlistId = importedSource();
    execute(QStringLiteral("INSERT INTO channels (profile_id, playlist_id, name, stream_url, duration) "
                           "VALUES (?, ?, 'Leftover', 'http://p.test/live/u/p/999.ts', -1)"),
            {profileId, playlistId});
    execute(QStringLiteral("UPDATE playlists SET refresh_pending = 1 WHERE id = ?"), {playlistId});
    repository->invalidatePlaylistCacheEntry(playlistId);

    const StartupMaterializationPlan next = plan();
    ASSERT_EQ(next.playlists.size(), 1);
    ::waitFor(repository->materializeStartupCatalog(recorder, next));
    EXPECT_TRUE(events.join(u'\n').contains(QStringLiteral("Resuming the interrupted refresh...")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE name = 'Leftover'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE name = 'TF1'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT refresh_pending FROM playlists WHERE id = ?"), {playlistId}), 0);
    repository->invalidatePlaylistCacheEntry(playlistId);
    EXPECT_FALSE(plan().hasWork());
}
