/*
 * Takes one profile's playlists through start-up: readiness is assessed, a plan is built for the
 * current clock time, and the run of that plan reports its progress through a callback. Sources
 * are imported through the repository from lists the fixture serves, then the clock is moved or
 * rows are edited with SQL to reach states a normal import would not leave. A plan is a snapshot,
 * so it has to be built after those changes. The later tests cover a failing source and loads that
 * were cut short, where a mark on the row rather than age calls for the work.
 */
#include "features/playlist/data/repository_fixture.h"

namespace {

// One live entry and one film, told apart by their paths and durations. Only the first ends up in
// the channels table, so a full load of this list gives a channel count of 1.
const std::string kPlaylist = "#EXTM3U\n#EXTINF:-1 group-title=\"News\",TF1\nhttp://p.test/live/u/p/101.ts\n"
                              "#EXTINF:7200 group-title=\"Films\",Heat\nhttp://p.test/movie/u/p/201.mkv\n";

class StartupMaterializationTest : public RepositoryTest {
protected:
    // The list must be served before the add, which downloads it. The source comes back loaded and
    // fresh at the current clock time, so a test that needs it stale has to advance the clock
    // afterwards.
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
    // Writes each report as one line, such as "materializingLive|Loading M3U sources...|Home ·
    // downloading|0/4|1:0". It describes the first source only and needs a non-empty status list,
    // since front() on an empty one is undefined.
    StartupMaterializationEvent recorder = [this](StartupPhase phase, const QString &headline, const QString &detail, int done, int total,
                                                  const QList<StartupPlaylistStatus> &statuses) {
        const StartupPlaylistStatus &status = statuses.front();
        // The three strings fill %1 to %3 in one pass; each later arg() takes the lowest marker
        // left, so the order of the calls decides which number goes where.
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

    // The limit is exclusive: at exactly 72 hours the source is still fresh, and one millisecond
    // more makes it stale.
    clock.advance(std::chrono::hours(72));
    EXPECT_FALSE(plan().hasWork());
    clock.advance(std::chrono::milliseconds(1));
    const StartupMaterializationPlan stale = plan();
    ASSERT_EQ(stale.playlists.size(), 1);
    // One M3U source is worth four units, the same total the run counts up to as 0/4 to 4/4.
    EXPECT_EQ(stale.totalUnits(), 4);
    EXPECT_TRUE(::waitFor(repository->assessStartupReadiness(profileId, false)).requiresBlockingMaterialization);

    // The source is still past its age limit here, so the recorded error alone takes it out of the
    // plan. Start-up then counts as ready instead of blocking on a source that failed before.
    execute(QStringLiteral("UPDATE playlists SET load_error = 'notFound' WHERE id = ?"), {playlistId});
    EXPECT_FALSE(plan().hasWork());
    const StartupReadinessReport withError = ::waitFor(repository->assessStartupReadiness(profileId, false));
    EXPECT_TRUE(withError.hasPlaylists && withError.isReady && withError.playlists.isEmpty());

    execute(QStringLiteral("UPDATE playlists SET load_error = NULL"));
    // Without its metadata row the source is still planned, at the same four units.
    execute(QStringLiteral("DELETE FROM playlist_metadatas"));
    EXPECT_EQ(plan().totalUnits(), 4);
    // Inserted directly, so this source has never been loaded. It raises the total from 4 to 8,
    // and the catalogV2 flag brings the same two sources down to 6.
    execute(QStringLiteral("INSERT INTO playlists (profile_id, name, url, type, username, password) VALUES (?, 'X', 'http://x', 'XTREAM', 'u', 'p')"),
            {profileId});
    EXPECT_EQ(plan().totalUnits(), 8);
    EXPECT_EQ(plan(true).totalUnits(), 6);
}

TEST_F(StartupMaterializationTest, RunReportsEachStepOfAnM3uSource)
{
    importedSource();
    // Eighty hours is past the 72-hour limit; without this the plan would be empty and there would
    // be nothing to report.
    clock.advance(std::chrono::hours(80));
    ::waitFor(repository->materializeStartupCatalog(recorder, plan()));
    // The three inserting and organizing steps share the count 2/4, so a new line does not always
    // mean a finished unit. The status number goes from 1 to 2 only with the last unit.
    EXPECT_EQ(events.join(u'\n').toStdString(),
              "materializingLive|Loading M3U sources...|Home · downloading|0/4|1:0\n"
              "materializingLive|Loading M3U sources...|Downloading playlist|1/4|1:1\n"
              "materializingMovies|Loading M3U sources...|Inserting channels...|2/4|1:2\n"
              "materializingMovies|Loading M3U sources...|Inserting movies...|2/4|1:2\n"
              "materializingMovies|Loading M3U sources...|Organizing content...|2/4|1:2\n"
              "finalizingLocal|Loading M3U sources...|Done!|3/4|1:3\n"
              "finalizingLocal|Finalizing local catalog...|Home · finalizing|4/4|2:4");
    // A run leaves the full-text triggers incomplete, so its caller has to rebuild the indexes
    // before search can be relied on.
    EXPECT_FALSE(::waitFor(repository->hasAllFtsSyncTriggers()));
    ::waitFor(repository->rebuildFtsIndexes());
    EXPECT_TRUE(::waitFor(repository->hasAllFtsSyncTriggers()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'tf1'")), 1);
}

// A source that fails keeps its catalogue, says why on its row and its status line, and the run goes on
// with the next source.
TEST_F(StartupMaterializationTest, AFailingSourceSaysSoAndTheRunGoesOn)
{
    const qint64 failing = importedSource();
    // The second list changes from France 2 to France 3 before the run, so finding France 3 proves
    // a new download and not the first import.
    serveM3u("/other.m3u", "#EXTM3U\n#EXTINF:-1 group-title=\"News\",France 2\nhttp://p.test/live/u/p/102.ts\n");
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Other");
    add.url = providerUrl(QStringLiteral("/other.m3u"));
    add.profileId = profileId;
    const qint64 other = ::waitFor(repository->addM3UPlaylist(add)).id;
    clock.advance(std::chrono::hours(80));
    serveM3u("/list.m3u", "", 500);
    serveM3u("/other.m3u", "#EXTM3U\n#EXTINF:-1 group-title=\"News\",France 3\nhttp://p.test/live/u/p/103.ts\n");
    // Overwritten at every report, so after the wait it holds the final state of both sources, in
    // the order they were added.
    QList<StartupPlaylistStatus> last;
    ::waitFor(repository->materializeStartupCatalog(
        [&last](StartupPhase, const QString &, const QString &, int, int, const QList<StartupPlaylistStatus> &statuses) { last = statuses; },
        plan()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE playlist_id = ? AND name = 'TF1'"), {failing}), 1);
    EXPECT_FALSE(rows(QStringLiteral("SELECT load_error FROM playlists WHERE id = ?"), {failing}).front().at(0).isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE playlist_id = ? AND name = 'France 3'"), {other}), 1);
    EXPECT_TRUE(rows(QStringLiteral("SELECT load_error FROM playlists WHERE id = ?"), {other}).front().at(0).isNull());
    ASSERT_EQ(last.size(), 2);
    EXPECT_EQ(last[0].label, QStringLiteral("Loading failed"));
    EXPECT_TRUE(last[0].errorMessage.has_value());
    EXPECT_EQ(last[1].status, StartupPlaylistRunStatus::completed);
    // The run ended normally: the start-up sequence brings the full-text upkeep back.
    EXPECT_FALSE(::waitFor(repository->hasAllFtsSyncTriggers()));
    ::waitFor(repository->rebuildFtsIndexes());
    // A leftover France 2 would match too and make this 2, so the count also shows that the old
    // list was replaced.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'france'")), 1);
}

// A first add cut short left a source without content and with its mark: it is not ready, the next
// start loads it, and when that fails too the source says why and stays not ready.
TEST_F(StartupMaterializationTest, AFirstAddCutShortIsNotReadyAndLoadedAtTheNextStart)
{
    serveM3u("/list.m3u", "", 500);
    const qint64 playlistId = addPlaylist(QStringLiteral("M3U"), providerUrl(QStringLiteral("/list.m3u")));
    execute(QStringLiteral("UPDATE playlists SET refresh_pending = 1 WHERE id = ?"), {playlistId});
    const StartupReadinessReport report = ::waitFor(repository->assessStartupReadiness(profileId, false));
    ASSERT_EQ(report.playlists.size(), 1);
    EXPECT_FALSE(report.playlists.front().isReady);
    EXPECT_TRUE(report.requiresBlockingMaterialization);
    ::waitFor(repository->materializeStartupCatalog(recorder, plan()));
    EXPECT_TRUE(events.join(u'\n').contains(QStringLiteral("Resuming the interrupted load...")));
    EXPECT_FALSE(rows(QStringLiteral("SELECT load_error FROM playlists WHERE id = ?"), {playlistId}).front().at(0).isNull());
    // The mark outlives the failed attempt, so the source still counts as unfinished.
    EXPECT_EQ(count(QStringLiteral("SELECT refresh_pending FROM playlists WHERE id = ?"), {playlistId}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 0);

    // Once the provider answers, a refresh loads it whole and it is ready.
    serveM3u("/list.m3u", kPlaylist);
    ::waitFor(repository->syncPlaylist(playlistId, QStringLiteral("manage_sources_manual_refresh")));
    EXPECT_EQ(count(QStringLiteral("SELECT refresh_pending FROM playlists WHERE id = ?"), {playlistId}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels")), 1);
    // Drops the cached entry so that the assessment works from the row as the sync left it.
    repository->invalidatePlaylistCacheEntry(playlistId);
    EXPECT_TRUE(::waitFor(repository->assessStartupReadiness(profileId, false)).isReady);
}

// A refresh of an older version, cut short, left its mark and a mix of two lists: the next start plans
// the source although it is fresh, says why on its status line, and writes the list over the mix.
TEST_F(StartupMaterializationTest, ARefreshCutShortIsRedoneAtTheNextStartAndSaysSo)
{
    const qint64 playlistId = importedSource();
    // This channel is not in the served list, so only a reload that replaces the old rows can
    // remove it.
    execute(QStringLiteral("INSERT INTO channels (profile_id, playlist_id, name, stream_url, duration) "
                           "VALUES (?, ?, 'Leftover', 'http://p.test/live/u/p/999.ts', -1)"),
            {profileId, playlistId});
    execute(QStringLiteral("UPDATE playlists SET refresh_pending = 1 WHERE id = ?"), {playlistId});
    // The mark was written with SQL, past the repository, so a cached entry would not show it. The
    // clock has not moved, which leaves the mark as the only reason to plan this source.
    repository->invalidatePlaylistCacheEntry(playlistId);

    const StartupMaterializationPlan next = plan();
    ASSERT_EQ(next.playlists.size(), 1);
    ::waitFor(repository->materializeStartupCatalog(recorder, next));
    EXPECT_TRUE(events.join(u'\n').contains(QStringLiteral("Resuming the interrupted load...")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE name = 'Leftover'")), 0);
    // Exactly one TF1 means the reload did not add a second copy beside the row already there.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE name = 'TF1'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT refresh_pending FROM playlists WHERE id = ?"), {playlistId}), 0);
    repository->invalidatePlaylistCacheEntry(playlistId);
    EXPECT_FALSE(plan().hasWork());
}
