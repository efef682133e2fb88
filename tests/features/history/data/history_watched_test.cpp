/*
 * Runs HistoryRepository against a real database to pin how films and episodes are marked watched
 * and how the marks are read back: as a set of keys, in pages, and since a given time. Tests that
 * need exact ids or times write rows straight into playback_progress, while the toggle test goes
 * through the repository itself. The repository shares its database, preferences and clock with
 * the fixture, so catalogue rows a test adds are the ones its key lookups match against.
 */
#include "features/history/data/history_repository.h"

#include "features/history/history_catalog_fixture.h"

using namespace std::chrono_literals;

namespace {

class HistoryWatchedTest : public HistoryCatalogTest {
protected:
    // The repository member is already built when this body runs. The fixed time keeps the times
    // of saved rows independent of the machine.
    HistoryWatchedTest() { clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC)); }

    // The repository takes the profile as text, while the tables hold it as an integer.
    QString profile() const { return QString::number(profileId); }
    // Bypasses the repository, so the id is stored exactly as given, without being normalised, and
    // playedAt, in seconds since the epoch, is not replaced by the clock's time.
    void addWatched(const QString &type, const QString &itemId, qint64 position = 0, qint64 playedAt = 1000)
    {
        execute(QStringLiteral("INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position, is_watched, "
                               "last_played_at) VALUES (?, ?, ?, 'x', ?, 1, ?)"),
                {profileId, type, itemId, position, playedAt});
    }
    // Looks up films only, as the type is fixed; empty when the profile has no such row.
    std::optional<PlaybackProgressData> row(const QString &itemId)
    {
        return ::waitFor(history.getProgress(itemId, QStringLiteral("MOVIE"), profile()));
    }
    // The item's name and the duration of 6000 matter when no row exists yet, as the new row is
    // made from them.
    void toggle(const QString &itemId)
    {
        ::waitFor(history.toggleWatched(itemId, QStringLiteral("MOVIE"), QStringLiteral("Heat"), QString(), profile(), 6000));
        // The clock moves only when told to, so without this step one toggle and the next write
        // would carry the same time.
        clock.advance(1s);
    }

    HistoryRepository history{{.db = *db, .preferences = preferences, .clock = clock}};
};

} // namespace

TEST_F(HistoryWatchedTest, ToggleCreatesAWatchedRowFlipsAPlayedOneAndRemovesAnUnplayedOne)
{
    // No row exists, so the toggle makes one: watched, at position 0, with the duration passed in.
    toggle(QStringLiteral("tmdb:949"));
    ASSERT_TRUE(row(QStringLiteral("tmdb:949")));
    EXPECT_TRUE(row(QStringLiteral("tmdb:949"))->isWatched);
    EXPECT_EQ(row(QStringLiteral("tmdb:949"))->position, 0);
    EXPECT_EQ(row(QStringLiteral("tmdb:949"))->duration, 6000);
    // With position 0 there is no resume point to keep, so taking the mark off deletes the row
    // instead of leaving an empty one.
    toggle(QStringLiteral("tmdb:949"));
    EXPECT_FALSE(row(QStringLiteral("tmdb:949")));

    // A real play at 1200 seconds gives the row something worth keeping: both toggles below change
    // only the watched flag, and the position survives them.
    HistoryProgressWrite played;
    played.itemId = QStringLiteral("tmdb:950");
    played.itemName = QStringLiteral("Ronin");
    played.itemType = QStringLiteral("MOVIE");
    played.positionSeconds = 1200;
    played.profileId = profile();
    ::waitFor(history.saveProgress(played));
    toggle(QStringLiteral("tmdb:950"));
    EXPECT_TRUE(row(QStringLiteral("tmdb:950"))->isWatched);
    EXPECT_EQ(row(QStringLiteral("tmdb:950"))->position, 1200);
    toggle(QStringLiteral("tmdb:950"));
    EXPECT_FALSE(row(QStringLiteral("tmdb:950"))->isWatched);
    EXPECT_EQ(row(QStringLiteral("tmdb:950"))->position, 1200);

    ::waitFor(history.setWatchedStatus(true, QStringLiteral("tmdb:1"), QStringLiteral("MOVIE"), profile()));
    // This is where setWatchedStatus differs from toggleWatched, which does make a row for a
    // missing item.
    EXPECT_FALSE(row(QStringLiteral("tmdb:1"))) << "no row is made for an item never played";
}

TEST_F(HistoryWatchedTest, WatchedKeysNameEveryIdentityOfTheCatalogueItem)
{
    // The film can be named in four ways: row id, address, TMDB id and the source's own id. The
    // watched row below holds just the TMDB one, so the other three keys must come from the
    // catalogue.
    const qint64 movie = addMovie(QStringLiteral("The Matrix"), QStringLiteral("http://vod.test/m/881.mkv"), QStringLiteral("603"),
                                  QStringLiteral("9001"));
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("tmdb:603"));
    addWatched(QStringLiteral("EPISODE"), QStringLiteral("url:http://vod.test/s/1.mkv"));
    EXPECT_EQ(::waitFor(history.getWatchedItemIds(profile(), QStringLiteral("MOVIE"))),
              (QSet<QString>{QStringLiteral("tmdb:603"), QString::number(movie), QStringLiteral("http://vod.test/m/881.mkv"),
                             QStringLiteral("src:9001")}));
    // No catalogue row matches this episode, so its keys come from the stored id alone, with and
    // without its prefix. The type is trimmed and its case ignored.
    EXPECT_EQ(::waitFor(history.getWatchedItemIds(profile(), QStringLiteral(" episode "))),
              (QSet<QString>{QStringLiteral("url:http://vod.test/s/1.mkv"), QStringLiteral("http://vod.test/s/1.mkv")}));
    // A profile id that is not a number gives an empty set rather than an error.
    EXPECT_TRUE(::waitFor(history.getWatchedItemIds(QStringLiteral("default"))).isEmpty());

    // A very long watched history still reads: the catalogue is asked in slices.
    execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                           "INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position, is_watched) "
                           "SELECT ?, 'MOVIE', 'name:Film ' || i, 'x', 0, 1 FROM n"),
            {profileId});
    // Without a type both kinds count: 40000 names give two keys each, and the 6 are the four keys
    // of the film and the two of the episode above, 80006 in all.
    EXPECT_EQ(::waitFor(history.getWatchedItemIds(profile())).size(), 2 * 40000 + 6) << "each title bare and with its prefix";
}

// History ids keep addresses without the source's login; the catalogue holds them with it. The keys
// of such films are found all the same, one or many, so they do not pass a "hide watched" filter.
TEST_F(HistoryWatchedTest, WatchedFilmsWhoseCatalogueAddressHoldsALoginGiveTheirKeys)
{
    // Grows by four keys a film: the row id, the address with the login, and the address without
    // it, prefixed and bare.
    QSet<QString> expected;
    for (int i = 1; i <= 6; ++i) {
        const QString address = QStringLiteral("http://tv.test/movie/alice/s3cret/%1.mkv").arg(880 + i);
        const qint64 movie = addMovie(QStringLiteral("Film %1").arg(i), address);
        expected << QString::number(movie) << address << QStringLiteral("url:http://tv.test/movie/%1.mkv").arg(880 + i)
                 << QStringLiteral("http://tv.test/movie/%1.mkv").arg(880 + i);
        // Checked while the catalogue holds a single film, so that a lookup of one address is
        // covered apart from the lookup of six below.
        if (i == 1) {
            addWatched(QStringLiteral("MOVIE"), QStringLiteral("url:http://tv.test/movie/881.mkv"));
            EXPECT_EQ(::waitFor(history.getWatchedItemIds(profile(), QStringLiteral("MOVIE"))), expected) << "one address";
        }
    }
    // Starts at 2 because the first film was marked watched in the loop above.
    for (int i = 2; i <= 6; ++i)
        addWatched(QStringLiteral("MOVIE"), QStringLiteral("url:http://tv.test/movie/%1.mkv").arg(880 + i));
    EXPECT_EQ(::waitFor(history.getWatchedItemIds(profile(), QStringLiteral("MOVIE"))), expected) << "many addresses";
}

TEST_F(HistoryWatchedTest, WatchedRowsComeInPagesOfThirtyNewestFirst)
{
    // Halving the index makes neighbours share a time: 74 and 75 both get 1037, while 73 gets
    // 1036. The order within a pair then rests on which row was added later.
    for (int i = 1; i <= 75; ++i)
        addWatched(QStringLiteral("MOVIE"), QStringLiteral("tmdb:%1").arg(i), 0, 1000 + i / 2);
    // Has the same id as one of the films, so a count of 75 shows that the type is part of the
    // filter.
    addWatched(QStringLiteral("SERIES"), QStringLiteral("tmdb:1"));
    EXPECT_EQ(::waitFor(history.getWatchedProgressCount(profile(), QStringLiteral("movie"))), 75);
    std::vector<qint64> sizes;
    QStringList order;
    // The offset counts rows, not pages: 0, 30 and 60 are asked, and the last page holds the 15
    // that remain.
    for (int offset = 0; offset < 90; offset += 30) {
        const std::vector<PlaybackProgressData> page = ::waitFor(history.getWatchedProgressPage(profile(), QStringLiteral("MOVIE"), offset));
        sizes.push_back(qint64(page.size()));
        for (const PlaybackProgressData &row : page)
            order << row.itemId;
    }
    EXPECT_EQ(sizes, (std::vector<qint64>{30, 30, 15}));
    EXPECT_EQ(order.mid(0, 3), (QStringList{QStringLiteral("tmdb:75"), QStringLiteral("tmdb:74"), QStringLiteral("tmdb:73")}))
        << "the same time orders by the newer row";
    EXPECT_EQ(::waitFor(history.getWatchedProgressCount(QStringLiteral("default"), QStringLiteral("MOVIE"))), 0);
    // A blank type gives an empty page; it does not stand for all types.
    EXPECT_TRUE(::waitFor(history.getWatchedProgressPage(profile(), QStringLiteral(" "), 0)).empty());
}

TEST_F(HistoryWatchedTest, WatchedMoviesSinceATimeComeNewestFirstWithinTheLimit)
{
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("tmdb:1"), 0, 1000);
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("tmdb:2"), 0, 2000);
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("tmdb:3"), 0, 3000);
    addWatched(QStringLiteral("SERIES"), QStringLiteral("tmdb:4"), 0, 4000);
    // Newest of all but not watched, so it must stay out of the results, as must the series above.
    execute(QStringLiteral("INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position, is_watched, "
                           "last_played_at) VALUES (?, 'MOVIE', 'tmdb:5', 'x', 10, 0, 5000)"),
            {profileId});
    // Equals the time of the second film, which the first check expects: the bound is inclusive.
    const QDateTime since = QDateTime::fromSecsSinceEpoch(2000, Qt::UTC);
    const auto idsOf = [](const std::vector<PlaybackProgressData> &rows) {
        QStringList ids;
        for (const PlaybackProgressData &row : rows)
            ids.append(row.itemId);
        return ids;
    };
    EXPECT_EQ(idsOf(::waitFor(history.getWatchedMoviesSince(profile(), std::nullopt, since))),
              (QStringList{QStringLiteral("tmdb:3"), QStringLiteral("tmdb:2")}));
    // A limit of 0 means no limit, just as a missing one does.
    EXPECT_EQ(idsOf(::waitFor(history.getWatchedMoviesSince(profile(), 0, since))).size(), 2);
    // The limit cuts after sorting, so the newest film is the one that stays.
    EXPECT_EQ(idsOf(::waitFor(history.getWatchedMoviesSince(profile(), 1, since))), QStringList{QStringLiteral("tmdb:3")});
    EXPECT_TRUE(::waitFor(history.getWatchedMoviesSince(QStringLiteral("default"), std::nullopt, since)).empty());
}
