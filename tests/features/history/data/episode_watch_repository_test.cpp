/*
 * Runs the episode progress store against a real database with a small catalogue: when an episode
 * counts as watched, which episode ends a series, and what the season, continue-watching and
 * last-played queries return. The fixture builds one series with specials and two numbered
 * seasons, and the tests save, mark or remove progress through the repository and read it back. A
 * hand-set clock supplies the times, so tests advance it between saves wherever the order of plays
 * matters. Some tests write catalogue or history rows directly, to set up states that the
 * repository's own saves do not produce.
 */
#include "features/history/data/episode_watch_repository.h"

#include "core/database/tables/playback_progress_table.h"
#include "features/history/data/last_played_episode_watch.h"
#include "features/history/history_catalog_fixture.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// The shared catalogue is one special in season 0, one episode in season 1 and two in season 2,
// which makes three numbered episodes. No progress exists until a test saves some.
class EpisodeWatchRepositoryTest : public HistoryCatalogTest {
protected:
    EpisodeWatchRepositoryTest()
    {
        // The clock moves when a test advances it, so watchedAt and lastPlayedAt can be compared
        // for equality instead of within a tolerance.
        clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC));
        series = addSeries(QStringLiteral("Dark"));
        specials = addSeason(series, 0);
        seasonOne = addSeason(series, 1);
        seasonTwo = addSeason(series, 2);
        special = addEpisode(series, specials, 1, QStringLiteral("http://vod.test/s/0.mkv"));
        firstOfOne = addEpisode(series, seasonOne, 1, QStringLiteral("http://vod.test/s/11.mkv"));
        firstOfTwo = addEpisode(series, seasonTwo, 1, QStringLiteral("http://vod.test/s/21.mkv"));
        lastOfTwo = addEpisode(series, seasonTwo, 2, QStringLiteral("http://vod.test/s/22.mkv"));
    }

    // Gives nullopt when the profile has no row for the episode. Tests assert the row first where
    // its absence would make the later reads invalid.
    std::optional<EpisodeWatchProgressData> progressOf(qint64 episode)
    {
        return ::waitFor(episodes.getEpisodeProgress(episode, profileId));
    }

    qint64 series = 0, specials = 0, seasonOne = 0, seasonTwo = 0;
    qint64 special = 0, firstOfOne = 0, firstOfTwo = 0, lastOfTwo = 0;
    EpisodeWatchRepository episodes{*db, clock};
};

} // namespace

TEST(EpisodeWatchedRule, MoreThanNinetyPercentOrAtMostTwoMinutesLeft)
{
    // 2700 of 3000 is exactly 90 percent and not enough; 2701 is. With 120 left the episode counts
    // as watched even from position 0, with 121 it does not. A duration of 0 or an unknown one
    // never gives a watched mark, whatever the position.
    const struct {
        qint64 position;
        std::optional<qint64> duration;
        bool watched;
    } cases[] = {
        {2700, 3000, false}, {2701, 3000, true}, {0, 100, true}, {0, 120, true}, {0, 121, false},
        {500, 0, false},     {500, std::nullopt, false},           {10, 3000, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EpisodeWatchRepository::isWatched(c.position, c.duration), c.watched)
            << c.position << "/" << c.duration.value_or(-1);
}

TEST_F(EpisodeWatchRepositoryTest, EachSaveReplacesTheRowAndDecidesTheWatchedMarkAfresh)
{
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfOne, 2900, 3000));
    std::optional<EpisodeWatchProgressData> row = progressOf(firstOfOne);
    ASSERT_TRUE(row);
    // 2900 of 3000 is about 97 percent with 100 left, so both halves of the rule are met.
    EXPECT_TRUE(row->isWatched);
    EXPECT_EQ(row->watchedAt, clock.now());

    clock.advance(60s);
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfOne, 10, 3000));
    row = progressOf(firstOfOne);
    ASSERT_TRUE(row);
    // A replay from near the start takes the mark back and clears its time with it; the earlier
    // finish is not remembered.
    EXPECT_FALSE(row->isWatched);
    EXPECT_EQ(row->watchedAt, std::nullopt);
    EXPECT_EQ(row->position, 10);
    EXPECT_EQ(row->lastPlayedAt, clock.now());
    // Two saves of one episode for one profile leave a single row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM episode_watch_progress")), 1);

    ::waitFor(episodes.removeEpisodeProgress(firstOfOne, profileId));
    EXPECT_EQ(progressOf(firstOfOne), std::nullopt);
}

TEST_F(EpisodeWatchRepositoryTest, TheLastEpisodeIsTheLastOfTheLastNumberedSeason)
{
    const qint64 otherSeries = addSeries(QStringLiteral("Other"));
    // The last row asks about a series the episode does not belong to, and one without episodes;
    // that must answer false, not fail. The special is not last either, although its season was
    // created first.
    const struct {
        qint64 episode;
        qint64 series;
        bool last;
    } cases[] = {
        {lastOfTwo, series, true}, {firstOfTwo, series, false}, {firstOfOne, series, false},
        {special, series, false},  {lastOfTwo, otherSeries, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(::waitFor(episodes.isLastEpisodeOfSeries(c.episode, c.series)), c.last) << c.episode;

    // A series mirrored from the server catalogue lists its own episodes.
    execute(QStringLiteral("UPDATE series SET catalog_v2_item_id = 'series:9' WHERE id = ?"), {series});
    // The same episode was the last one a few lines above. With the server catalogue's id on the
    // series, the local episode rows no longer decide.
    EXPECT_FALSE(::waitFor(episodes.isLastEpisodeOfSeries(lastOfTwo, series)));
}

TEST_F(EpisodeWatchRepositoryTest, FinishingTheSeriesMarksItsStartedEpisodesWhereTheyStand)
{
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfOne, 300, 3000));
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfTwo, 2990, 3000));
    // The ten minutes tell a rewritten time from a kept one: the episode finished before must
    // still show a watchedAt 600 seconds ago.
    clock.advance(10min);
    ::waitFor(episodes.markAllSeriesEpisodesAsWatched(profileId, series));

    const std::optional<EpisodeWatchProgressData> started = progressOf(firstOfOne);
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->isWatched);
    // Marking the whole series changes the mark and its time but not the position, unlike
    // markEpisodeWatched, which moves it to the full length.
    EXPECT_EQ(started->position, 300);
    EXPECT_EQ(started->watchedAt, clock.now());
    EXPECT_EQ(progressOf(firstOfTwo)->watchedAt, clock.now().addSecs(-600)) << "already watched rows stay as they were";
    EXPECT_EQ(progressOf(lastOfTwo), std::nullopt) << "an episode never started gets no row";
    EXPECT_EQ(::waitFor(episodes.getWatchedEpisodeIds(profileId, series)), (QSet<qint64>{firstOfOne, firstOfTwo}));
    // The other episode of season 2 was never started, so it is missing from the map instead of
    // being there with position 0.
    EXPECT_EQ(::waitFor(episodes.getSeasonProgress(profileId, seasonTwo)).keys(), QList<qint64>{firstOfTwo});
}

// The series page shows each episode where the player resumes it: at the later play of this store and
// of the history, which another device's sync may have moved on alone.
TEST_F(EpisodeWatchRepositoryTest, ASeasonShowsEachEpisodeAtTheLaterPlayOfTheStoreAndTheHistory)
{
    const qint64 thirdOfTwo = addEpisode(series, seasonTwo, 3, QStringLiteral("http://vod.test/s/23.mkv"));
    // Writes a history row directly, keyed by "url:" and the episode's address, so the episode
    // store does not learn of this play.
    const auto played = [&](const QString &address, qint64 position, const QDateTime &at) {
        PlaybackProgressCompanion row =
            PlaybackProgressCompanion::insert(profileId, QStringLiteral("EPISODE"), QStringLiteral("url:") + address, QStringLiteral("Dark"), position);
        row.duration = std::optional<qint64>(3000);
        row.lastPlayedAt = at;
        insert(row);
    };
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfTwo, 1500, 3000));
    ::waitFor(episodes.saveEpisodeProgress(profileId, lastOfTwo, 900, 3000));
    // Both saves above carry the current time. The first episode's history play is 600 s later and
    // wins with 2500; the second's is 600 s earlier and loses to the stored 900; the third has no
    // stored row at all.
    played(QStringLiteral("http://vod.test/s/21.mkv"), 2500, clock.now().addSecs(600));
    played(QStringLiteral("http://vod.test/s/22.mkv"), 300, clock.now().addSecs(-600));
    played(QStringLiteral("http://vod.test/s/23.mkv"), 1200, clock.now().addSecs(60));

    const QHash<qint64, EpisodeWatchProgressData> season = ::waitFor(episodes.getSeasonProgress(profileId, seasonTwo));
    ASSERT_EQ(season.size(), 3);
    EXPECT_EQ(season.value(firstOfTwo).position, 2500) << "the history's play is the later";
    EXPECT_EQ(season.value(firstOfTwo).lastPlayedAt, clock.now().addSecs(600));
    EXPECT_EQ(season.value(lastOfTwo).position, 900) << "the store's play is the later";
    EXPECT_EQ(season.value(thirdOfTwo).position, 1200) << "only the history has it";
    EXPECT_EQ(season.value(thirdOfTwo).duration, std::optional<qint64>(3000));
    // The two sources are merged when the season is read; nothing is written back, so a single
    // episode's progress still gives the stored 1500.
    EXPECT_EQ(progressOf(firstOfTwo)->position, 1500) << "the store itself is left as it is";
}

TEST_F(EpisodeWatchRepositoryTest, AMarkSetsTheRowAtItsFullLengthAndAnUnmarkRemovesIt)
{
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfOne, 300, 3000));
    ::waitFor(episodes.markEpisodeWatched(firstOfOne, true, profileId));
    std::optional<EpisodeWatchProgressData> marked = progressOf(firstOfOne);
    ASSERT_TRUE(marked);
    EXPECT_TRUE(marked->isWatched);
    // The duration was known from the save, so the mark moves the position from 300 to the full
    // 3000.
    EXPECT_EQ(marked->position, 3000);
    EXPECT_EQ(marked->watchedAt, clock.now());

    ::waitFor(episodes.markEpisodeWatched(firstOfTwo, true, profileId));
    marked = progressOf(firstOfTwo);
    ASSERT_TRUE(marked) << "an episode never started is marked too";
    // Without an earlier save there is no duration to move to, so the row holds position 0 and
    // only the mark says it is watched.
    EXPECT_EQ(marked->position, 0);
    EXPECT_EQ(marked->duration, std::nullopt);

    ::waitFor(episodes.markEpisodeWatched(firstOfOne, false, profileId));
    // Taking the mark away deletes the row, so the position goes too and the episode counts as
    // never started.
    EXPECT_EQ(progressOf(firstOfOne), std::nullopt);
}

TEST_F(EpisodeWatchRepositoryTest, ASeriesIsFullyWatchedWhenEveryNumberedEpisodeIs)
{
    const qint64 onlySpecials = addSeries(QStringLiteral("Specials"));
    // This local variable hides the fixture's special and belongs to the second series; the first
    // series' special is not marked in this test.
    const qint64 special = addEpisode(onlySpecials, addSeason(onlySpecials, 0), 1, QStringLiteral("http://vod.test/sp/1.mkv"));
    ::waitFor(episodes.markEpisodeWatched(special, true, profileId));
    EXPECT_FALSE(::waitFor(episodes.isSeriesFullyWatched(profileId, onlySpecials))) << "a series of specials only is never finished";

    // Two of the three numbered episodes, which is one short of finishing the series.
    for (const qint64 episode : {firstOfOne, firstOfTwo})
        ::waitFor(episodes.markEpisodeWatched(episode, true, profileId));
    EXPECT_FALSE(::waitFor(episodes.isSeriesFullyWatched(profileId, series)));
    ::waitFor(episodes.saveEpisodeProgress(profileId, lastOfTwo, 10, 3000));
    EXPECT_FALSE(::waitFor(episodes.isSeriesFullyWatched(profileId, series))) << "a started episode is not watched";
    ::waitFor(episodes.markEpisodeWatched(lastOfTwo, true, profileId));
    // The fixture's special has no progress here, so an unwatched special does not keep a series
    // from being finished.
    EXPECT_TRUE(::waitFor(episodes.isSeriesFullyWatched(profileId, series)));
    EXPECT_EQ(::waitFor(episodes.getWatchedEpisodeCount(profileId, series)), 3);
}

TEST_F(EpisodeWatchRepositoryTest, AWatchedFirstSeasonFinishesOnlyASeriesWhoseCatalogueHasNoMore)
{
    const qint64 show = addSeries(QStringLiteral("Two seasons"));
    const qint64 showSpecials = addSeason(show, 0);
    const qint64 showOne = addSeason(show, 1);
    const qint64 showTwo = addSeason(show, 2);
    const QList<qint64> firstSeason = {addEpisode(show, showOne, 1, QStringLiteral("http://vod.test/t/11.mkv")),
                                       addEpisode(show, showOne, 2, QStringLiteral("http://vod.test/t/12.mkv"))};
    addEpisode(show, showTwo, 1, QStringLiteral("http://vod.test/t/21.mkv"));
    addEpisode(show, showTwo, 2, QStringLiteral("http://vod.test/t/22.mkv"));
    const QList<qint64> specialsOfShow = {addEpisode(show, showSpecials, 1, QStringLiteral("http://vod.test/t/01.mkv")),
                                          addEpisode(show, showSpecials, 2, QStringLiteral("http://vod.test/t/02.mkv"))};
    // Two episodes of season 1 and two specials make four watched rows, just as many as the series
    // has numbered episodes. Comparing bare counts would call the series finished, so specials
    // have to be left out on both sides.
    for (const qint64 episode : firstSeason + specialsOfShow)
        ::waitFor(episodes.saveEpisodeProgress(profileId, episode, 2990, 3000));
    for (const qint64 episode : firstSeason)
        EXPECT_FALSE(::waitFor(episodes.isLastEpisodeOfSeries(episode, show))) << episode;
    EXPECT_FALSE(::waitFor(episodes.isSeriesFullyWatched(profileId, show))) << "watched specials stand for no episode of season 2";

    // Season 2 not yet in the catalogue: the first is all there is, until the second comes.
    const qint64 airing = addSeries(QStringLiteral("Airing"));
    const qint64 airingOne = addSeason(airing, 1);
    const qint64 lastKnown = addEpisode(airing, airingOne, 1, QStringLiteral("http://vod.test/a/11.mkv"));
    ::waitFor(episodes.saveEpisodeProgress(profileId, lastKnown, 2990, 3000));
    EXPECT_TRUE(::waitFor(episodes.isLastEpisodeOfSeries(lastKnown, airing)));
    EXPECT_TRUE(::waitFor(episodes.isSeriesFullyWatched(profileId, airing)));
    // Nothing is stored with the finished state: a new episode in the catalogue turns both answers
    // back to false, though the saved progress has not changed.
    addEpisode(airing, addSeason(airing, 2), 1, QStringLiteral("http://vod.test/a/21.mkv"));
    EXPECT_FALSE(::waitFor(episodes.isLastEpisodeOfSeries(lastKnown, airing)));
    EXPECT_FALSE(::waitFor(episodes.isSeriesFullyWatched(profileId, airing)));

    // Episodes partly known: numbers missing in season 1, season 2 announced without its episodes.
    const qint64 partly = addSeries(QStringLiteral("Partly known"));
    const qint64 partlyOne = addSeason(partly, 1);
    // Episode 5 is added before episode 2, so the order of insertion differs from the order of the
    // numbers.
    const qint64 highestOfOne = addEpisode(partly, partlyOne, 5, QStringLiteral("http://vod.test/p/15.mkv"));
    addEpisode(partly, partlyOne, 2, QStringLiteral("http://vod.test/p/12.mkv"));
    addSeason(partly, 2);
    ::waitFor(episodes.saveEpisodeProgress(profileId, highestOfOne, 2990, 3000));
    // Season 2 has the highest number although it is empty, so an episode of season 1 cannot be
    // the last one.
    EXPECT_FALSE(::waitFor(episodes.isLastEpisodeOfSeries(highestOfOne, partly)));
    EXPECT_FALSE(::waitFor(episodes.isSeriesFullyWatched(profileId, partly))) << "one of its two numbered episodes is watched";
}

TEST_F(EpisodeWatchRepositoryTest, ContinueWatchingListsStartedEpisodesNewestFirstAndRemovingTheSeriesKeepsWatchedOnes)
{
    // The id is stored as text and comes back as the number 1399; with the poster it shows that
    // each listed episode carries details of its series.
    execute(QStringLiteral("UPDATE series SET tmdb_id = '1399', poster_path = 'http://img.test/dark.jpg' WHERE id = ?"), {series});
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfOne, 0, 3000));
    clock.advance(1min);
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfTwo, 750, 3000));
    clock.advance(1min);
    ::waitFor(episodes.saveEpisodeProgress(profileId, lastOfTwo, 2990, 3000));

    // No limit and a limit of 0 both return the whole list; the limit of 1 further down is the one
    // that cuts it.
    for (const std::optional<int> limit : {std::optional<int>(), std::optional<int>(0)}) {
        const std::vector<EpisodeContinueWatchingData> started = ::waitFor(episodes.getContinueWatchingEpisodes(profileId, limit));
        ASSERT_EQ(started.size(), 2u) << "the watched episode is not continued";
        EXPECT_EQ(started[0].episodeId, firstOfTwo);
        EXPECT_EQ(started[0].seasonNumber, 2);
        EXPECT_EQ(started[0].seriesName, QStringLiteral("Dark"));
        EXPECT_EQ(started[0].seriesTmdbId, 1399);
        EXPECT_EQ(started[0].seriesPosterPath, QStringLiteral("http://img.test/dark.jpg"));
        // 750 of 3000.
        EXPECT_DOUBLE_EQ(started[0].progress(), 0.25);
        EXPECT_EQ(started[1].episodeId, firstOfOne) << "a start at 0 is listed too";
    }
    EXPECT_EQ(::waitFor(episodes.getContinueWatchingEpisodes(profileId, 1)).size(), 1u);

    ::waitFor(episodes.removeSeriesProgress(profileId, series));
    EXPECT_TRUE(::waitFor(episodes.getContinueWatchingEpisodes(profileId)).empty());
    EXPECT_TRUE(progressOf(lastOfTwo)) << "watched episodes stay";
}

TEST_F(EpisodeWatchRepositoryTest, ServerCatalogueSeasonsGiveTheirWatchedEpisodeIds)
{
    // Gives the two episodes of season 2 the catalogue ids ep-1 and ep-2, built from their episode
    // numbers. Season 1 gets none, which is why asking for it below returns nothing.
    execute(QStringLiteral("UPDATE episodes SET catalog_v2_series_item_id = 'series:9', catalog_v2_season_number = 2, "
                           "catalog_v2_episode_id = 'ep-' || episode_number WHERE season_id = ?"),
            {seasonTwo});
    ::waitFor(episodes.markEpisodeWatched(lastOfTwo, true, profileId));
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfTwo, 10, 3000));
    // ep-1 is started at 10 of 3000, which is not watched, so only ep-2 is returned.
    EXPECT_EQ(::waitFor(episodes.getWatchedCatalogEpisodeIds(QStringLiteral("series:9"), profileId, 2)), QSet<QString>{QStringLiteral("ep-2")});
    EXPECT_TRUE(::waitFor(episodes.getWatchedCatalogEpisodeIds(QStringLiteral("series:9"), profileId, 1)).isEmpty());
}

TEST_F(EpisodeWatchRepositoryTest, TheLastPlayedVersionFollowsSavesAndIsToldOncePerChange)
{
    // The provider id is "v" followed by the row id, so episode 7 would be v7 and the tests below
    // can work out the expected value.
    execute(QStringLiteral("UPDATE episodes SET catalog_v2_series_item_id = 'series:9', catalog_v2_provider_episode_id = 'v' || id"));
    const std::unique_ptr<LastPlayedEpisodeWatch> watch =
        episodes.watchLastPlayedCatalogProviderEpisodeId(QStringLiteral("series:9"), profileId);
    std::vector<std::optional<QString>> told;
    QObject::connect(watch.get(), &LastPlayedEpisodeWatch::changed, [&] { told.push_back(watch->providerEpisodeId()); });
    // The first notification comes before any play and carries nullopt, so a listener also learns
    // that nothing has been played yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 1; }));
    EXPECT_EQ(told[0], std::nullopt);

    const QString first = QStringLiteral("v%1").arg(firstOfOne);
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfOne, 10, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 2; }));
    EXPECT_EQ(told[1], first);

    clock.advance(1min);
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfOne, 20, 3000));
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfOne, 30, 3000));
    // The later time makes the other episode the last played one. The two saves before it repeat
    // the same episode; had either been told, it would have taken the third place that is checked
    // below.
    clock.advance(1min);
    ::waitFor(episodes.saveEpisodeProgress(profileId, lastOfTwo, 30, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 3; }));
    EXPECT_EQ(told[2], QStringLiteral("v%1").arg(lastOfTwo)) << "saves of the same episode are not told again";
}
