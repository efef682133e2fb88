/*
 * Checks which identifier a favourite is stored under, and how later lookups, removals and lists
 * find the catalogue item again from it. Favourites enter by two routes: through the repository,
 * which chooses the stored id itself, and as raw SQL rows that bypass it and so can hold any form
 * of id. Results are read back both through the repository and straight from the favorites table.
 * Both routes share one database and one hand-driven clock whose time decides the order of the
 * lists, so the sequence of inserts and clock steps in a test matters.
 */
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/data/favorite_vod_resolution.h"

#include "core/errors/state_error.h"

#include "features/history/history_catalog_fixture.h"

using namespace std::chrono_literals;

namespace {

class FavoritesRepositoryTest : public HistoryCatalogTest {
protected:
    // A fixed UTC start keeps creation times, and so the expected list orders, independent of the
    // machine's own clock and time zone.
    FavoritesRepositoryTest() { clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC)); }

    // The repository takes the profile as text, while raw rows bind the numeric profileId to the
    // same column.
    QString profile() const { return QString::number(profileId); }
    void add(const QString &itemId, const QString &name, const QString &type)
    {
        ::waitFor(favorites.addFavorite(itemId, name, type, profile()));
        // Each add gets its own second. Without this step two favourites would carry the same
        // creation time, and newest-first order between them would rest on something else.
        clock.advance(1s);
    }
    bool isFavorite(const QString &itemId, const QString &type)
    {
        // Takes the same kinds of item id as add, so a test can ask with a catalogue row id
        // although the table holds a prefixed one.
        return ::waitFor(favorites.isFavorite(itemId, type, profile()));
    }
    // Reads the table directly, so it shows the stored form rather than what the repository
    // resolves it to. The order is that of insertion, not of creation time, and rows of all
    // profiles are included.
    QStringList storedIds(const QString &type)
    {
        QStringList ids;
        for (const SqlRow &row : rows(QStringLiteral("SELECT item_id FROM favorites WHERE item_type = ? ORDER BY id"), {type}))
            ids.append(row.at(0).text());
        return ids;
    }
    // A favourite written by an older version or another device.
    qint64 addRow(const QString &type, const QString &itemId, const QString &name)
    {
        // The creation time lies an hour behind the clock, so a row inserted here counts as older
        // than a favourite added just before it, even though its row id is higher.
        execute(QStringLiteral("INSERT INTO favorites (profile_id, item_type, item_id, item_name, created_at) VALUES (?, ?, ?, ?, ?)"),
                {profileId, type, itemId, name, clock.now().addSecs(-3600)});
        // The highest id is the row just inserted. Tests negate it to get the id of that
        // favourite's placeholder.
        return count(QStringLiteral("SELECT MAX(id) FROM favorites"));
    }

    // Member initialisers run before the constructor body and before any SetUp, so the base class
    // constructor must already have filled db when it is dereferenced here.
    FavoritesRepository favorites{*db, clock};
};

} // namespace

TEST_F(FavoritesRepositoryTest, EachItemIsStoredUnderItsStableId)
{
    // The blanks around the guide id are deliberate: the stored form must be trimmed. This channel
    // also has a name and an address, so it shows that the guide id comes first.
    const qint64 guided = addChannel(QStringLiteral("France 2"), QStringLiteral("http://live.test/2.ts"), QStringLiteral(" france2.fr "));
    // With no guide id and an empty stream address, only the name is left to build an id from.
    const qint64 unnamedStream = addChannel(QStringLiteral("Radio"), QStringLiteral(""));
    const qint64 movie = addMovie(QStringLiteral("The Matrix"), QStringLiteral("http://vod.test/881.mkv"), QStringLiteral(" 603 "));
    const qint64 plainMovie = addMovie(QStringLiteral("Home Video"), QStringLiteral("http://vod.test/9.mkv"));
    const qint64 series = addSeries(QStringLiteral("Dark"));
    // The first five cases pass a catalogue row id and expect the best key that row offers: guide
    // or tmdb id, then address, then name. The others pass text: a bare word becomes tvg: for a
    // channel but name: for a movie, a web address gets url:, and the portal address loses its two
    // login segments. The number 4242 matches no row added here and is stored unchanged.
    const struct {
        QString itemId;
        const char *type;
        const char *expected;
    } cases[] = {
        {QString::number(guided), "CHANNEL", "tvg:france2.fr"},
        {QString::number(unnamedStream), "CHANNEL", "name:Radio"},
        {QString::number(movie), "MOVIE", "tmdb:603"},
        {QString::number(plainMovie), "MOVIE", "url:http://vod.test/9.mkv"},
        {QString::number(series), "SERIES", "name:Dark"},
        {QStringLiteral("arte.fr"), "CHANNEL", "tvg:arte.fr"},
        {QStringLiteral("Some Film"), "MOVIE", "name:Some Film"},
        {QStringLiteral("https://cdn.test/x.m3u8"), "SERIES", "url:https://cdn.test/x.m3u8"},
        {QStringLiteral("url:http://portal.test/movie/alice/s3cret/7.mkv"), "MOVIE", "url:http://portal.test/movie/7.mkv"},
        {QStringLiteral("4242"), "MOVIE", "4242"},
    };
    for (const auto &c : cases) {
        // The title passed in differs from every expected id, for example "name:Radio title"
        // against "name:Radio", so a stored name: id cannot have been built from it.
        add(c.itemId, QString::fromUtf8(c.expected) + QStringLiteral(" title"), QString::fromUtf8(c.type));
        EXPECT_TRUE(storedIds(QString::fromUtf8(c.type)).contains(QString::fromUtf8(c.expected))) << c.expected;
        // Asks with the id the caller used, not the stored one, so the lookup has to go through
        // the same translation as the add.
        EXPECT_TRUE(isFavorite(c.itemId, QString::fromUtf8(c.type))) << c.expected;
    }
    // add passes no image, so this value must have been taken from the movie's catalogue row when
    // the favourite was stored.
    const SqlRows image = rows(QStringLiteral("SELECT image_url FROM favorites WHERE item_id = 'tmdb:603'"));
    EXPECT_EQ(image.at(0).at(0).text(), QStringLiteral("http://img.test/The Matrix.jpg"));
}

TEST_F(FavoritesRepositoryTest, AddingAgainFoldsOlderFormsOfTheSameMovie)
{
    // There is no tmdb id yet, so the first add is stored under the movie's address.
    const qint64 movie = addMovie(QStringLiteral("The Matrix"), QStringLiteral("http://vod.test/881.mkv"));
    add(QString::number(movie), QStringLiteral("The Matrix"), QStringLiteral("MOVIE"));
    // A leading zero makes a different text for the same row number, for example "07" for movie 7,
    // so comparing ids as plain strings would miss it.
    addRow(QStringLiteral("MOVIE"), QStringLiteral("0") + QString::number(movie), QStringLiteral("The Matrix"));
    addRow(QStringLiteral("MOVIE"), QStringLiteral("name:the matrix"), QStringLiteral("The Matrix"));
    // The control row: folding must leave a favourite of another film alone.
    addRow(QStringLiteral("MOVIE"), QStringLiteral("name:Other"), QStringLiteral("Other"));
    // From here on the movie's best key is tmdb:603, so none of the rows stored so far carries the
    // id that the next add will choose.
    execute(QStringLiteral("UPDATE movies SET tmdb_id = '603' WHERE id = ?"), {movie});

    add(QStringLiteral("0") + QString::number(movie), QStringLiteral("The Matrix"), QStringLiteral("MOVIE"));
    // The address, zero-padded and lower-case name rows have become one. It is listed after
    // name:Other, so it has a higher row id: the survivor is a newly inserted row, not an older
    // one rewritten.
    EXPECT_EQ(storedIds(QStringLiteral("MOVIE")), (QStringList{QStringLiteral("name:Other"), QStringLiteral("tmdb:603")}));
}

TEST_F(FavoritesRepositoryTest, RemovalsAndTogglesReachEveryFormOfTheItem)
{
    const qint64 channel = addChannel(QStringLiteral("France 2"), QStringLiteral("http://live.test/2.ts"));
    // Three forms of one channel: a bare name, a prefixed name and an address. None is the numeric
    // id that the calls below use.
    addRow(QStringLiteral("CHANNEL"), QStringLiteral("France 2"), QStringLiteral("France 2"));
    addRow(QStringLiteral("CHANNEL"), QStringLiteral("name:France 2"), QStringLiteral("France 2"));
    addRow(QStringLiteral("CHANNEL"), QStringLiteral("url:http://live.test/2.ts"), QStringLiteral("France 2"));
    // Has the same id text as one of the channel rows, so a removal that ignored the item type
    // would delete it too.
    addRow(QStringLiteral("MOVIE"), QStringLiteral("name:France 2"), QStringLiteral("France 2"));
    EXPECT_TRUE(isFavorite(QString::number(channel), QStringLiteral("CHANNEL")));
    // toggleFavorite returns the new state: false after removing, true after adding. One call has
    // to clear all three rows, or the channel would still show as a favourite.
    EXPECT_FALSE(::waitFor(favorites.toggleFavorite(QString::number(channel), QStringLiteral("France 2"), QStringLiteral("CHANNEL"), profile())));
    EXPECT_TRUE(storedIds(QStringLiteral("CHANNEL")).isEmpty());
    EXPECT_EQ(storedIds(QStringLiteral("MOVIE")).size(), 1) << "another type is another item";
    EXPECT_TRUE(::waitFor(favorites.toggleFavorite(QString::number(channel), QStringLiteral("France 2"), QStringLiteral("CHANNEL"), profile())));
    // Adding back writes a single row, under the address because this channel has no guide id.
    EXPECT_EQ(storedIds(QStringLiteral("CHANNEL")), QStringList{QStringLiteral("url:http://live.test/2.ts")});

    // A placeholder of a favourite whose item is gone removes that favourite row.
    const qint64 orphan = addRow(QStringLiteral("SERIES"), QStringLiteral("tmdb:1399"), QStringLiteral("Thrones"));
    ::waitFor(favorites.removeFavorite(QString::number(-orphan), QStringLiteral("SERIES"), profile()));
    // The item id passed was the favourite's own row id with a minus sign, for example "-6" for
    // row 6. The sign keeps it apart from the positive ids of catalogue rows.
    EXPECT_TRUE(storedIds(QStringLiteral("SERIES")).isEmpty());

    // For a profile text that matches no profile, a lookup simply answers false, while toggling
    // and removing throw StateError, so a change that was not made cannot look like one that was.
    EXPECT_FALSE(::waitFor(favorites.isFavorite(QStringLiteral("tmdb:1"), QStringLiteral("MOVIE"), QStringLiteral("default"))));
    EXPECT_THROW(::waitFor(favorites.toggleFavorite(QStringLiteral("tmdb:1"), QStringLiteral("X"), QStringLiteral("MOVIE"),
                                                    QStringLiteral("default"))),
                 StateError);
    EXPECT_THROW(::waitFor(favorites.removeFavorite(QStringLiteral("tmdb:1"), QStringLiteral("MOVIE"), QStringLiteral("nobody"))),
                 StateError);
}

TEST_F(FavoritesRepositoryTest, TwoChannelsOfOneNameStayTwoFavourites)
{
    // The two channels share a name and differ in guide id and address, so any match by name alone
    // would mix them up.
    const qint64 paris = addChannel(QStringLiteral("Info"), QStringLiteral("http://live.test/paris.ts"), QStringLiteral("info.paris"));
    const qint64 lyon = addChannel(QStringLiteral("Info"), QStringLiteral("http://live.test/lyon.ts"), QStringLiteral("info.lyon"));
    add(QString::number(paris), QStringLiteral("Info"), QStringLiteral("CHANNEL"));
    add(QString::number(lyon), QStringLiteral("Info"), QStringLiteral("CHANNEL"));
    EXPECT_EQ(storedIds(QStringLiteral("CHANNEL")), (QStringList{QStringLiteral("tvg:info.paris"), QStringLiteral("tvg:info.lyon")}));

    ::waitFor(favorites.removeFavorite(QString::number(paris), QStringLiteral("CHANNEL"), profile()));
    EXPECT_FALSE(isFavorite(QString::number(paris), QStringLiteral("CHANNEL")));
    // Removing the first channel must not reach the second through the shared name, although
    // removal does match name forms elsewhere.
    EXPECT_TRUE(isFavorite(QString::number(lyon), QStringLiteral("CHANNEL")));
}

TEST_F(FavoritesRepositoryTest, FavouriteChannelsComeBackNewestFirstWithPlaceholdersForTheMissing)
{
    // This channel and the next share the guide id f2, so that id alone cannot decide which of
    // them a favourite means.
    const qint64 first = addChannel(QStringLiteral("France 2"), QStringLiteral("http://live.test/2.ts"), QStringLiteral("f2"));
    const qint64 twin = addChannel(QStringLiteral("France 2 HD"), QStringLiteral("http://live.test/2hd.ts"), QStringLiteral("f2"));
    const qint64 arte = addChannel(QStringLiteral("Arte"), QStringLiteral("http://live.test/arte.ts"));
    add(QString::number(arte), QStringLiteral("Arte"), QStringLiteral("CHANNEL"));
    // Inserted second but dated 19:00:01, an hour behind the clock, which makes it the oldest
    // favourite and puts it last in the list.
    const qint64 gone = addRow(QStringLiteral("CHANNEL"), QStringLiteral("tvg:closed.tv"), QStringLiteral("Closed TV"));
    // The name differs from "France 2 HD" in case only, and it is what picks that channel over
    // "France 2".
    add(QStringLiteral("tvg:f2"), QStringLiteral("france 2 hd"), QStringLiteral("CHANNEL"));
    // Added at 20:00:02, after the f2 favourite at 20:00:01. This later time is what puts Arte
    // first; its first add at 20:00:00 would have placed it second.
    add(QStringLiteral("url:http://live.test/arte.ts"), QStringLiteral("Arte again"), QStringLiteral("CHANNEL"));

    const QList<Channel> channels = ::waitFor(favorites.getFavoriteChannels(profile()));
    QList<qint64> ids;
    for (const Channel &channel : channels)
        ids.append(channel.id);
    // Arte's two favourites name one channel: the newer keeps its place. The guide id shared by two
    // channels picks the one named like the favourite.
    EXPECT_EQ(ids, (QList<qint64>{arte, twin, -gone}));
    EXPECT_NE(ids.first(), first);
    // The placeholder is built from the favourite row alone: it keeps the stored name, has no
    // stream address and carries a marker group in place of a real one.
    const Channel &placeholder = channels.last();
    EXPECT_EQ(placeholder.name, QStringLiteral("Closed TV"));
    EXPECT_TRUE(placeholder.streamUrl.isEmpty());
    EXPECT_EQ(placeholder.group, QString::fromLatin1(FavoritesRepository::kVirtualListGroup));
    EXPECT_TRUE(::waitFor(favorites.getFavoriteChannels(QStringLiteral("default"))).isEmpty());
}

TEST_F(FavoritesRepositoryTest, FavouritesOutliveAFullReimportAndANewPortalLogin)
{
    const auto importSource = [this](const QString &password) {
        // Only the catalogue is emptied. The favorites table is left as it is, so its rows must
        // find the new catalogue rows by their stored ids.
        execute(QStringLiteral("DELETE FROM channels"));
        execute(QStringLiteral("DELETE FROM movies"));
        // The password is joined in as plain text, and the two numbered places are filled later:
        // "live" and "12.ts" for the channel, "movie" and "881.mkv" for the film. Two imports thus
        // differ only in the password segment.
        const QString portal = QStringLiteral("http://portal.test/%1/alice/") + password + QStringLiteral("/%2");
        return std::array<qint64, 3>{addChannel(QStringLiteral("Arte"), QStringLiteral("http://m3u.test/arte.ts")),
                                     addChannel(QStringLiteral("TF1"), portal.arg(QStringLiteral("live"), QStringLiteral("12.ts"))),
                                     addMovie(QStringLiteral("Dune"), portal.arg(QStringLiteral("movie"), QStringLiteral("881.mkv")))};
    };
    const std::array<qint64, 3> before = importSource(QStringLiteral("s3cret"));
    add(QString::number(before[0]), QStringLiteral("Arte"), QStringLiteral("CHANNEL"));
    add(QString::number(before[1]), QStringLiteral("TF1"), QStringLiteral("CHANNEL"));
    add(QString::number(before[2]), QStringLiteral("Dune"), QStringLiteral("MOVIE"));
    // Neither login segment may be stored. This also makes the later match possible, since an id
    // holding the old password would not equal one built from the new address.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM favorites WHERE item_id LIKE '%s3cret%' OR item_id LIKE '%alice%'")), 0);

    // Every row comes back under a new id, and the portal's password changed in between.
    const std::array<qint64, 3> after = importSource(QStringLiteral("n3w"));
    // Stops the test if row ids were reused, because the checks below could then pass on the
    // numeric id alone.
    ASSERT_NE(after[0], before[0]);
    QList<qint64> ids;
    for (const Channel &channel : ::waitFor(favorites.getFavoriteChannels(profile())))
        ids.append(channel.id);
    // TF1 was added a second after Arte, so it comes first; the order follows the favourites, not
    // the order of the new import.
    EXPECT_EQ(ids, (QList<qint64>{after[1], after[0]}));
    EXPECT_TRUE(isFavorite(QString::number(after[2]), QStringLiteral("MOVIE")));
    ::waitFor(favorites.removeFavorite(QString::number(after[1]), QStringLiteral("CHANNEL"), profile()));
    // The removal was given a row id that did not exist when the favourite was stored, and it
    // still deletes that row and no other.
    EXPECT_EQ(storedIds(QStringLiteral("CHANNEL")), QStringList{QStringLiteral("url:http://m3u.test/arte.ts")});
}

TEST_F(FavoritesRepositoryTest, MovieAndSeriesFavouritesFollowTheirItemOrShowWhatWasStored)
{
    const qint64 matrix = addMovie(QStringLiteral("The Matrix"), QStringLiteral("http://vod.test/881.mkv"), QStringLiteral("603"));
    const qint64 dune = addMovie(QStringLiteral("Dune"), QStringLiteral("http://portal.test/movie/alice/s3cret/44.mkv"));
    const qint64 dark = addSeries(QStringLiteral("Dark"), QStringLiteral("70523"));
    add(QString::number(matrix), QStringLiteral("The Matrix"), QStringLiteral("MOVIE"));
    add(QString::number(dune), QStringLiteral("Dune"), QStringLiteral("MOVIE"));
    add(QString::number(dark), QStringLiteral("Dark"), QStringLiteral("SERIES"));
    const qint64 gone = addRow(QStringLiteral("MOVIE"), QStringLiteral("name:Closed Film"), QStringLiteral("Closed Film"));
    // With no catalogue row to ask, the image stored on the favourite is the only source for the
    // placeholder's poster.
    execute(QStringLiteral("UPDATE favorites SET image_url = 'http://img.test/closed.jpg' WHERE id = ?"), {gone});

    // The film moves to another source and category, and the series is imported again.
    const qint64 other = addPlaylist();
    // Moves the film by changing its row in place: id, tmdb id and address stay, so the favourite
    // must not depend on playlist or group.
    execute(QStringLiteral("UPDATE movies SET playlist_id = ?, \"group\" = 'Action' WHERE id = ?"), {other, matrix});
    execute(QStringLiteral("DELETE FROM series"));
    // The new row has another id but the same tmdb id, which is what the stored favourite is
    // matched by.
    const qint64 darkAgain = addSeries(QStringLiteral("Dark"), QStringLiteral("70523"));
    // A second favourite of the same film under its address folds into the first.
    addRow(QStringLiteral("MOVIE"), QStringLiteral("url:http://vod.test/881.mkv"), QStringLiteral("Matrix"));

    const std::vector<Movie> movies = ::waitFor(favorites.getFavoriteMovies(profile()));
    QList<qint64> ids;
    for (const Movie &movie : movies)
        ids.append(movie.id);
    // Dune was added at 20:00:01 and The Matrix at 20:00:00. The address row for The Matrix is
    // dated an hour earlier, so the film keeps the place of its newer favourite and appears once.
    EXPECT_EQ(ids, (QList<qint64>{dune, matrix, -gone}));
    EXPECT_EQ(movies.back().name, QStringLiteral("Closed Film"));
    EXPECT_EQ(movies.back().posterPath, std::optional<QString>(QStringLiteral("http://img.test/closed.jpg")));
    EXPECT_TRUE(movies.back().streamUrl.isEmpty());
    // Four rows are stored but only three films are listed, since two rows lead to The Matrix.
    // Code that pages by this count must expect the list to be shorter.
    EXPECT_EQ(::waitFor(favorites.getFavoriteMoviesCount(profile())), 4) << "the count is of stored rows";
    EXPECT_EQ(::waitFor(favorites.getFavoriteMovies(profile(), 1, 1)).size(), 1u);
    // The first number limits the size of the result, and 0 means an empty list rather than no
    // limit.
    EXPECT_TRUE(::waitFor(favorites.getFavoriteMovies(profile(), 0)).empty());

    const std::vector<SeriesData> series = ::waitFor(favorites.getFavoriteSeries(profile()));
    // Must be an assertion that ends the test, as front() on an empty vector is undefined.
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series.front().id, darkAgain);
    EXPECT_EQ(::waitFor(favorites.getFavoriteSeriesCount(QStringLiteral("default"))), 0);
}

TEST_F(FavoritesRepositoryTest, CanonicalKeysFoldOneTitleAndKeepRemakesApart)
{
    // Builds the movie in memory only, so the key depends on these three fields and not on a
    // catalogue row.
    const auto movie = [](const char *name, std::optional<QString> tmdb, std::optional<QString> released) {
        Movie row;
        row.name = QString::fromUtf8(name);
        row.tmdbId = std::move(tmdb);
        row.releaseDate = std::move(released);
        return FavoriteVodResolution::movieCanonicalKey(row);
    };
    EXPECT_EQ(movie("Whatever", QStringLiteral(" 603 "), std::nullopt), QStringLiteral("tmdb:603"));
    // Only the year of the release date counts, so 1984-12-14 and 1984 give one key, and the title
    // is compared without case or outer blanks.
    EXPECT_EQ(movie("Dune", std::nullopt, QStringLiteral("1984-12-14")), movie("DUNE ", std::nullopt, QStringLiteral("1984")));
    // Without the year in the key, the 1984 and 2021 films would fold into one favourite.
    EXPECT_NE(movie("Dune", std::nullopt, QStringLiteral("1984-12-14")), movie("Dune", std::nullopt, QStringLiteral("2021-09-15")));
}

TEST_F(FavoritesRepositoryTest, TheProfileCleanUpKeepsOneFavouritePerFilmPreferringAStableIdThenTheOldest)
{
    const qint64 matrix = addMovie(QStringLiteral("The Matrix"), QStringLiteral("http://vod.test/881.mkv"), QStringLiteral("603"));
    const qint64 dune = addMovie(QStringLiteral("Dune"), QStringLiteral("http://vod.test/44.mkv"));
    // The bare row id is the older of the two Matrix favourites by one second, yet it is the one
    // dropped: a stable id outranks age.
    addRow(QStringLiteral("MOVIE"), QString::number(matrix), QStringLiteral("The Matrix"));
    clock.advance(1s);
    addRow(QStringLiteral("MOVIE"), QStringLiteral("tmdb:603"), QStringLiteral("The Matrix"));
    // Both Dune favourites have a prefixed id, so age decides, and this one is a second older than
    // the name form.
    addRow(QStringLiteral("MOVIE"), QStringLiteral("url:http://vod.test/44.mkv"), QStringLiteral("Dune"));
    clock.advance(1s);
    addRow(QStringLiteral("MOVIE"), QStringLiteral("name:Dune"), QStringLiteral("Dune"));
    addRow(QStringLiteral("CHANNEL"), QStringLiteral("name:Arte"), QStringLiteral("Arte"));
    addRow(QStringLiteral("CHANNEL"), QStringLiteral("tvg:arte"), QStringLiteral("Arte"));
    ASSERT_GT(dune, 0);

    // The result is the number of rows deleted: four movie rows shrink to two.
    EXPECT_EQ(::waitFor(favorites.cleanupAllDuplicateFavorites(profile())), 2);
    EXPECT_EQ(storedIds(QStringLiteral("MOVIE")), (QStringList{QStringLiteral("tmdb:603"), QStringLiteral("url:http://vod.test/44.mkv")}));
    EXPECT_EQ(storedIds(QStringLiteral("CHANNEL")).size(), 2) << "channels are never merged";
}
