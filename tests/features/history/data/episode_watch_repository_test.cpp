#include "features/history/data/episode_watch_repository.h"

#include "features/history/history_catalog_fixture.h"

using namespace std::chrono_literals;

namespace {

class EpisodeWatchRepositoryTest : public HistoryCatalogTest {
protected:
    EpisodeWatchRepositoryTest()
    {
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
    EXPECT_TRUE(row->isWatched);
    EXPECT_EQ(row->watchedAt, clock.now());

    clock.advance(60s);
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfOne, 10, 3000));
    row = progressOf(firstOfOne);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->isWatched);
    EXPECT_EQ(row->watchedAt, std::nullopt);
    EXPECT_EQ(row->position, 10);
    EXPECT_EQ(row->lastPlayedAt, clock.now());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM episode_watch_progress")), 1);

    ::waitFor(episodes.removeEpisodeProgress(firstOfOne, profileId));
    EXPECT_EQ(progressOf(firstOfOne), std::nullopt);
}

TEST_F(EpisodeWatchRepositoryTest, TheLastEpisodeIsTheLastOfTheLastNumberedSeason)
{
    const qint64 otherSeries = addSeries(QStringLiteral("Other"));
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
    EXPECT_FALSE(::waitFor(episodes.isLastEpisodeOfSeries(lastOfTwo, series)));
}

TEST_F(EpisodeWatchRepositoryTest, FinishingTheSeriesMarksItsStartedEpisodesWhereTheyStand)
{
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfOne, 300, 3000));
    ::waitFor(episodes.saveEpisodeProgress(profileId, firstOfTwo, 2990, 3000));
    clock.advance(10min);
    ::waitFor(episodes.markAllSeriesEpisodesAsWatched(profileId, series));

    const std::optional<EpisodeWatchProgressData> started = progressOf(firstOfOne);
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->isWatched);
    EXPECT_EQ(started->position, 300);
    EXPECT_EQ(started->watchedAt, clock.now());
    EXPECT_EQ(progressOf(firstOfTwo)->watchedAt, clock.now().addSecs(-600)) << "already watched rows stay as they were";
    EXPECT_EQ(progressOf(lastOfTwo), std::nullopt) << "an episode never started gets no row";
    EXPECT_EQ(::waitFor(episodes.getWatchedEpisodeIds(profileId, series)), (QSet<qint64>{firstOfOne, firstOfTwo}));
    EXPECT_EQ(::waitFor(episodes.getSeasonProgress(profileId, seasonTwo)).keys(), QList<qint64>{firstOfTwo});
}
