/*
 * Checks how rows of `playback_progress` become pages of films from the `movies` table. Tests
 * write both tables with plain SQL, build a notifier over the history and the playlist repository,
 * call `loadMore` and read the state once loading has ended. The items are films found through the
 * rows' ids, while the total counts the rows, so the two can differ.
 */
#include "features/history/providers/watched_list_providers.h"

#include "features/history/data/history_repository.h"
#include "features/playlist/data/repository_fixture.h"

#include <QTest>

namespace {

// Each test makes its own notifier and passes the profile id as text, the form the notifier takes;
// the SQL helpers use the number.
class WatchedPagesTest : public RepositoryTest {
protected:
    WatchedPagesTest() { playlist = addPlaylist(); }

    // The name becomes the file name of the address, so "Heat" can later be found by an address
    // ending in Heat.mkv.
    qint64 addMovie(const QString &name, std::optional<QString> tmdbId = std::nullopt)
    {
        return addMovieAt(name, QStringLiteral("http://vod.test/") + name + QStringLiteral(".mkv"), tmdbId);
    }
    qint64 addMovieAt(const QString &name, const QString &streamUrl, std::optional<QString> tmdbId = std::nullopt)
    {
        execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, stream_url, tmdb_id) VALUES (?, ?, ?, ?, ?)"),
                {profileId, playlist, name, streamUrl, tmdbId});
        // Row ids grow with each insert and nothing else adds films meanwhile, so the highest id
        // is that of the new row.
        return count(QStringLiteral("SELECT MAX(id) FROM movies"));
    }
    // The stored name is always "x", so a real film name in a result must come from the `movies`
    // table. A larger `playedAt` means a later play and an earlier place in the list.
    void addWatched(const QString &type, const QString &itemId, qint64 playedAt)
    {
        execute(QStringLiteral("INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position, is_watched, "
                               "last_played_at) VALUES (?, ?, ?, 'x', 0, 1, ?)"),
                {profileId, type, itemId, playedAt});
    }
    // Loading ends asynchronously, so the state is read only after the wait. A timeout marks the
    // test as failed but still returns the state. The result is a reference, so the notifier has
    // to outlive its use.
    template <typename Item> const PaginatedState<Item> &settled(const WatchedPagesNotifier<Item> &pages)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !pages.isLoading(); }));
        return pages.state();
    }

    qint64 playlist = 0;
    HistoryRepository history{{.db = *db, .preferences = preferences, .clock = clock}};
};

} // namespace

// The 75 rows split into pages of 30, 30 and 15, and only the last one reports that nothing more
// follows.
TEST_F(WatchedPagesTest, PagesHoldThirtyRowsAndCountAllWatchedRows)
{
    for (int i = 1; i <= 75; ++i) {
        addMovie(QStringLiteral("Film %1").arg(i), QString::number(1000 + i));
        // The play time falls as `i` grows: Film 1 gets 9999 and Film 75 gets 9925, so the
        // newest-first list runs in the order of the numbers.
        addWatched(QStringLiteral("MOVIE"), QStringLiteral("tmdb:%1").arg(1000 + i), 10000 - i);
    }
    WatchedMovieItemsNotifier pages(&history, repository.get(), QString::number(profileId));
    const struct {
        int items;
        QString first;
        bool hasMore;
    } expected[] = {{30, QStringLiteral("Film 1"), true}, {60, QStringLiteral("Film 31"), true}, {75, QStringLiteral("Film 61"), false}};
    for (const auto &page : expected) {
        // Each call adds one page to the items already held, so the expected sizes are running
        // totals and the calls must follow one another.
        pages.loadMore();
        const PaginatedState<MovieItem> &state = settled(pages);
        ASSERT_EQ(state.items.size(), page.items);
        // Picks the first film of the page just added: 30 - 30 = 0 gives Film 1, 60 - 30 = 30
        // gives Film 31, and 75 - 15 = 60 gives Film 61.
        EXPECT_EQ(state.items[page.items - (page.items == 75 ? 15 : 30)].name, page.first);
        EXPECT_EQ(state.hasMore, page.hasMore);
        EXPECT_EQ(state.totalCount, 75);
    }
}

// The rows played at 900, 800 and 700 name Heat by TMDB id, address and row id, and give one item.
// The row at 400 names Ronin by its title. Six rows thus end as two films, Heat first because it
// was played later.
TEST_F(WatchedPagesTest, EveryIdFormOfAMovieResolvesToItOncePerPage)
{
    const qint64 heat = addMovie(QStringLiteral("Heat"), QStringLiteral("949"));
    const qint64 ronin = addMovie(QStringLiteral("Ronin"), QStringLiteral("8195"));
    // Gives the "tvg:abc" row a film of that very name, so a key wrongly read as a name would add
    // a third item.
    addMovie(QStringLiteral("abc"));
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("tmdb:949"), 900);
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("url:http://vod.test/Heat.mkv"), 800);
    addWatched(QStringLiteral("MOVIE"), QString::number(heat), 700);
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("8195"), 600);
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("tvg:abc"), 500);
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("name:Ronin"), 400);
    // Guards the premise: if Ronin's row id happened to equal its TMDB id, the bare number would
    // be a valid key for it.
    ASSERT_NE(ronin, 8195);

    WatchedMovieItemsNotifier pages(&history, repository.get(), QString::number(profileId));
    pages.loadMore();
    const PaginatedState<MovieItem> &state = settled(pages);
    QStringList names;
    for (const MovieItem &movie : state.items)
        names.append(movie.name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Heat"), QStringLiteral("Ronin")}))
        << "a bare number is a row id, never the TMDB id of another film; tvg: keys name no movie";
    EXPECT_EQ(state.totalCount, 6) << "the count is of rows, not of the movies they resolve to";
}

// A portal address carries two login parts between "movie" and the file name, and the history key
// leaves them out. Files 881 and 882 must be found without them, 883 has none to begin with, and
// 884 belongs to no film, so four rows give three films.
TEST_F(WatchedPagesTest, AnXtreamFilmIsFoundByItsAddressWithoutThePortalLogin)
{
    addMovieAt(QStringLiteral("Heat"), QStringLiteral("http://portal.test:8080/movie/alice/s3cret/881.mkv"));
    addMovieAt(QStringLiteral("Ronin"), QStringLiteral("http://portal.test:8080/movie/bob/other/882.mkv"));
    addMovieAt(QStringLiteral("Drive"), QStringLiteral("http://vod.test/movie/883.mkv"));
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("url:http://portal.test:8080/movie/881.mkv"), 900);
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("http://portal.test:8080/movie/882.mkv"), 800);
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("url:http://vod.test/movie/883.mkv"), 700);
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("url:http://portal.test:8080/movie/884.mkv"), 600);

    WatchedMovieItemsNotifier pages(&history, repository.get(), QString::number(profileId));
    pages.loadMore();
    QStringList names;
    for (const MovieItem &movie : settled(pages).items)
        names.append(movie.name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Heat"), QStringLiteral("Ronin"), QStringLiteral("Drive")}))
        << "prefixed and bare login-free addresses find their films; an address of no film finds none";
}

// The row belongs to the numeric test profile, so an empty list comes from the id "default", which
// is not a number. Loading must still end, and `hasMore` must be false so that a view does not
// keep asking for pages.
TEST_F(WatchedPagesTest, AProfileThatIsNoLocalIdHasNoWatchedItems)
{
    addMovie(QStringLiteral("Heat"), QStringLiteral("949"));
    addWatched(QStringLiteral("MOVIE"), QStringLiteral("tmdb:949"), 900);
    WatchedMovieItemsNotifier pages(&history, repository.get(), QStringLiteral("default"));
    pages.loadMore();
    const PaginatedState<MovieItem> &state = settled(pages);
    EXPECT_TRUE(state.items.isEmpty());
    EXPECT_FALSE(state.hasMore);
}
