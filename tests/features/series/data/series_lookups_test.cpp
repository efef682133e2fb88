/*
 * Reads series, seasons and episodes back from a real database, once on request and once through a
 * watched row that follows later writes. The rows come from the library fixture's helpers, and the
 * lookups work on that same database.
 */
#include "features/series/data/series_lookups.h"

#include "features/series/series_library_fixture.h"

#include <QTest>

namespace {

class SeriesLookupsTest : public SeriesLibraryTest {
protected:
    SeriesLookups lookups{*db};
};

} // namespace

TEST_F(SeriesLookupsTest, ReadsOneSeriesWithItsSeasonsAndEpisodes)
{
    const qint64 dark = addSeries({.name = QStringLiteral("Dark")});
    const qint64 other = addSeries({.name = QStringLiteral("Lost")});
    // Season 2 goes in before season 1, and episode 2 before episode 1, so the checks on the first
    // element show that rows come back in the order they were added, not by number.
    const qint64 second = addSeason(dark, 2);
    const qint64 first = addSeason(dark, 1);
    addSeason(other, 1);
    addEpisode(dark, second, 1);
    addEpisode(dark, first, 2);
    addEpisode(dark, first, 1);

    EXPECT_EQ(::waitFor(lookups.getSeriesById(dark))->name, "Dark");
    // An id without a row gives an empty answer, not an error.
    EXPECT_FALSE(::waitFor(lookups.getSeriesById(dark + 100)));

    const std::vector<SeasonsData> seasons = ::waitFor(lookups.getSeasonsForSeries(dark));
    ASSERT_EQ(seasons.size(), 2u);
    EXPECT_EQ(seasons[0].id, second);
    const std::vector<EpisodesData> episodes = ::waitFor(lookups.getEpisodesForSeason(first));
    ASSERT_EQ(episodes.size(), 2u);
    EXPECT_EQ(episodes[0].episodeNumber, 2);
    EXPECT_EQ(::waitFor(lookups.getEpisodeCountForSeries(dark)), 3);
    EXPECT_EQ(::waitFor(lookups.getEpisodeCountForSeries(other)), 0);
}

TEST_F(SeriesLookupsTest, WatchedSeriesFollowsChangesOfItsRow)
{
    const qint64 dark = addSeries({.name = QStringLiteral("Dark")});
    const auto watched = lookups.watchSeries(dark);
    // A write may let the new answer arrive before a wait begins: wait for the answer itself.
    const auto shows = [&](const std::optional<QString> &name) {
        return QTest::qWaitFor(
            [&] {
                if (!watched->value())
                    return false;
                const std::optional<SeriesData> &row = *watched->value();
                // An answer without a row matches only an expected name of none; before any answer
                // has come, the wait just goes on.
                return row ? name == row->name : !name;
            },
            5000);
    };
    watched->start();
    EXPECT_TRUE(shows(QStringLiteral("Dark")));

    execute(QStringLiteral("UPDATE series SET name = 'Dark (2017)' WHERE id = ?"), {dark});
    EXPECT_TRUE(shows(QStringLiteral("Dark (2017)")));

    // Deletion reaches the watcher as an answer holding no row.
    execute(QStringLiteral("DELETE FROM series WHERE id = ?"), {dark});
    EXPECT_TRUE(shows(std::nullopt));
}
