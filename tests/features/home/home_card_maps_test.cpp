/*
 * Runs the artwork and title look-ups of HomeCardMaps against the fixture's database and checks
 * which rail items get an entry and what it holds. The tests insert film and series rows, patch
 * their TMDB columns by SQL, name the returned row ids in a hand-built HomeSections and pass that
 * through mapsOf, which gathers the four answers in one HomeCardContext. The favourite test hands
 * the context on to the card builders. The last test builds its own HomeCardMaps instead, to
 * record the log lines and summary labels that the title look-ups leave behind.
 */
#include "features/home/data/home_card_maps.h"

#include "core/services/diagnostics_service.h"
#include "features/history/history_catalog_fixture.h"
#include "features/home/presentation/home_rail_card.h"

namespace {

class HomeCardMapsTest : public HistoryCatalogTest {
protected:
    // Braced initialisers run in order, so each look-up has finished before the next one starts.
    // The film look-up gets std::nullopt as its second argument, the case without the catalogue.
    HomeCardContext mapsOf(const HomeSections &sections)
    {
        return {.movieArtwork = ::waitFor(maps.movieArtwork(profileId, std::nullopt, sections)),
                .seriesArtwork = ::waitFor(maps.seriesArtwork(profileId, sections)),
                .movieTitles = ::waitFor(maps.movieTitles(profileId, sections)),
                .seriesTitles = ::waitFor(maps.seriesTitles(profileId, sections))};
    }

    // The address is made from the id, so id 5 gives movie/5.mp4 and not the address stored in the
    // row. An entry found for such a channel was therefore matched by row id.
    Channel movieChannel(qint64 id) const
    {
        Channel channel;
        channel.id = id;
        channel.streamUrl = QStringLiteral("http://provider.test/movie/%1.mp4").arg(id);
        channel.itemType = QStringLiteral("MOVIE");
        return channel;
    }
    // Nothing but the id is set, so whatever a map holds for this series has to come from its
    // database row.
    SeriesData seriesRow(qint64 id) const
    {
        SeriesData row;
        row.id = id;
        return row;
    }

    HomeCardMaps maps{*db};
};

} // namespace

TEST_F(HomeCardMapsTest, TheMapsCoverTheRailsItemsFromTheirRowsOnly)
{
    const qint64 titled = addMovie(QStringLiteral("Titled"), QStringLiteral("http://provider.test/movie/a.mp4"), QStringLiteral("603"));
    const qint64 untitled = addMovie(QStringLiteral("Untitled"), QStringLiteral("http://provider.test/movie/b.mp4"));
    const qint64 liveFeatured = addMovie(QStringLiteral("Shown live"), QStringLiteral("http://provider.test/live/c.ts"));
    // The spaces around the title are there to be trimmed: the title map is expected to hold "The
    // Title".
    execute(QStringLiteral("UPDATE movies SET tmdb_title = ' The Title ', overview = 'A plot.', backdrop_path = 'b.jpg' WHERE id = ?"), {titled});
    // A title of blanks keeps the film in the artwork map but leaves it out of the title map.
    execute(QStringLiteral("UPDATE movies SET tmdb_title = '  ' WHERE id = ?"), {untitled});
    const qint64 favourite = addSeries(QStringLiteral("Favourite"));
    const qint64 fresh = addSeries(QStringLiteral("New episodes"));
    // Both plots are filled to show which one wins: the artwork's overview is expected to be
    // plot_en.
    execute(QStringLiteral("UPDATE series SET tmdb_title = 'Series title', plot = 'plain', plot_en = 'English plot' WHERE id IN (?, ?)"),
            {favourite, fresh});

    Channel featured = movieChannel(liveFeatured);
    // With a duration of -1 the featured item gets no film entry. Its id is absent from the
    // expected keys below although its row exists.
    featured.duration = -1;
    Channel favouriteSeries = movieChannel(favourite);
    // Lower case here and upper case in the favourite test below: the item type has to be
    // recognised in either spelling.
    favouriteSeries.itemType = QStringLiteral("series");
    HistoryItem episodeWithoutSeries;
    episodeWithoutSeries.channel.itemType = QStringLiteral("episode");
    // A series id of 0 names no series, so this episode must add no key to the series maps.
    episodeWithoutSeries.channel.seriesId = 0;

    const HomeCardContext cards = mapsOf({.featured = featured,
                                          .continueWatching = {episodeWithoutSeries},
                                          .favorites = {favouriteSeries},
                                          .popularMovies = {movieChannel(titled)},
                                          .recentlyAddedMovies = {movieChannel(untitled)},
                                          .newReleases = {seriesRow(fresh)}});

    // Comparing whole key sets catches an entry too many as well as one too few, whatever order
    // the map keeps its keys in.
    EXPECT_EQ(QSet<qint64>(cards.movieArtwork.keyBegin(), cards.movieArtwork.keyEnd()), QSet<qint64>({titled, untitled}));
    EXPECT_EQ(cards.movieArtwork.value(titled).overview, QStringLiteral("A plot."));
    EXPECT_EQ(cards.movieArtwork.value(titled).backdropPath, QStringLiteral("b.jpg"));
    EXPECT_EQ(cards.movieTitles, HomeTitleMap({{titled, QStringLiteral("The Title")}})) << "a blank TMDB title gives no entry";
    EXPECT_EQ(QSet<qint64>(cards.seriesArtwork.keyBegin(), cards.seriesArtwork.keyEnd()), QSet<qint64>({favourite, fresh}));
    EXPECT_EQ(cards.seriesArtwork.value(fresh).overview, QStringLiteral("English plot"));
    EXPECT_EQ(cards.seriesTitles, HomeTitleMap({{favourite, QStringLiteral("Series title")}})) << "the new releases have no title entry";
}

TEST_F(HomeCardMapsTest, ACatalogueFilmHasNoTitleEntryAndWithoutTheCatalogueNoArtwork)
{
    const qint64 id = addMovie(QStringLiteral("Mirrored"), QStringLiteral("catalog-v2://stream/s1:7"));
    // The row does hold a title, so the empty title map below cannot be put down to a blank
    // column.
    execute(QStringLiteral("UPDATE movies SET tmdb_title = 'Would be a title' WHERE id = ?"), {id});
    Channel channel = movieChannel(id);
    channel.streamUrl = QStringLiteral("catalog-v2://stream/s1:7");

    const HomeCardContext cards = mapsOf({.popularMovies = {channel}});
    EXPECT_TRUE(cards.movieTitles.isEmpty());
    EXPECT_TRUE(cards.movieArtwork.isEmpty());
    EXPECT_TRUE(mapsOf({}).movieArtwork.isEmpty());
}

TEST_F(HomeCardMapsTest, AFavouriteSeriesIsDrawnFromItsSeriesNotFromTheFilmThatSharesItsRowId)
{
    const qint64 film = addMovie(QStringLiteral("Film"), QStringLiteral("http://provider.test/movie/film.mp4"));
    const qint64 series = addSeries(QStringLiteral("Show"));
    // Films and series are numbered in separate tables, so the first row of each gets the same id.
    // The whole test rests on that collision, hence the assertion before anything else.
    ASSERT_EQ(film, series) << "the fixture needs a film and a series with one row id";
    execute(QStringLiteral("UPDATE movies SET tmdb_title = 'The Film' WHERE id = ?"), {film});
    execute(QStringLiteral("UPDATE series SET tmdb_title = 'The Show', poster_path = 'http://img.test/show.jpg' WHERE id = ?"), {series});
    Channel seriesFavourite = movieChannel(series);
    seriesFavourite.name = QStringLiteral("Show");
    seriesFavourite.itemType = QStringLiteral("SERIES");
    // Without a stream address the favourite has little more than its id, name and item type to be
    // recognised by.
    seriesFavourite.streamUrl.clear();
    // Same id as the series favourite; the item type is what must steer each card to its own map.
    Channel filmFavourite = movieChannel(film);
    filmFavourite.name = QStringLiteral("Film");

    // The film is put on a rail as well so that the film map has an entry under the shared id.
    // Without it, a series card reading the wrong map would find nothing there and the mix-up
    // would not show.
    const HomeCardContext cards = mapsOf({.favorites = {seriesFavourite}, .popularMovies = {movieChannel(film)}});
    ASSERT_TRUE(cards.movieArtwork.contains(film));

    const std::optional<HomeRailCard> seriesCard = homeFavoriteCard(seriesFavourite, cards);
    ASSERT_TRUE(seriesCard);
    EXPECT_EQ(seriesCard->presentation.posterUrl, QStringLiteral("http://img.test/show.jpg"));
    EXPECT_EQ(seriesCard->presentation.title, QStringLiteral("The Show"));
    EXPECT_EQ(favoriteItem(seriesFavourite, cards).presentation, seriesCard->presentation) << "the stored snapshot draws it alike";
    const std::optional<HomeRailCard> filmCard = homeFavoriteCard(filmFavourite, cards);
    ASSERT_TRUE(filmCard);
    EXPECT_EQ(filmCard->presentation.posterUrl, QStringLiteral("http://img.test/Film.jpg"));
    EXPECT_EQ(filmCard->presentation.title, QStringLiteral("The Film"));
}

TEST_F(HomeCardMapsTest, TheTitleMapsWriteTheirTmdbLineAndAskForTheRequestSummary)
{
    const qint64 titled = addMovie(QStringLiteral("Titled"), QStringLiteral("http://provider.test/movie/a.mp4"), QStringLiteral("603"));
    // The padded id still counts as an id, while the blank one of the next film does not. Of the
    // three films, the first has its title (local=1), this one waits for it (missing=1) and the
    // last is counted in ids=3 alone.
    const qint64 awaited = addMovie(QStringLiteral("Awaited"), QStringLiteral("http://provider.test/movie/b.mp4"), QStringLiteral(" 604 "));
    const qint64 unknown = addMovie(QStringLiteral("Unknown"), QStringLiteral("http://provider.test/movie/c.mp4"), QStringLiteral("  "));
    execute(QStringLiteral("UPDATE movies SET tmdb_title = 'Title' WHERE id = ?"), {titled});
    const qint64 show = addSeries(QStringLiteral("Show"), QStringLiteral("1399"));
    QStringList lines;
    const int listener = diagnostics().addListener([&](const LogEntry &entry) {
        // Keeps the text before " elapsed=", since the time that follows differs from run to run.
        if (entry.category == QLatin1String("TMDB"))
            lines << entry.message.section(QStringLiteral(" elapsed="), 0, 0);
    });
    QStringList summaries;
    HomeCardMaps counted{*db, nullptr, [&](const QString &label) { summaries << label; }};

    // The series titles are asked for before the film titles, which fixes the order expected of
    // both lines and summaries. The two later calls with empty sections must add to neither.
    const HomeSections sections{.popularMovies = {movieChannel(titled), movieChannel(awaited)},
                                .recentlyAddedMovies = {movieChannel(unknown)},
                                .popularSeries = {seriesRow(show)}};
    ::waitFor(counted.seriesTitles(profileId, sections));
    ::waitFor(counted.movieTitles(profileId, sections));
    ::waitFor(counted.seriesTitles(profileId, {}));
    ::waitFor(counted.movieTitles(profileId, {}));
    // The listener writes to the local list by reference, so it has to be gone before the test
    // returns.
    diagnostics().removeListener(listener);

    EXPECT_EQ(lines, QStringList({QStringLiteral("[Home][SeriesTitles] ids=1 local=0 missing=1 queued=0 updated=0 tmdbEnabled=true"),
                                  QStringLiteral("[Home][MovieTitles] ids=3 local=1 missing=1 queued=0 updated=0 tmdbEnabled=true")}))
        << "a row without a TMDB title is missing only when it has a TMDB id; empty rails write nothing";
    EXPECT_EQ(summaries, QStringList({QStringLiteral("home_series_titles"), QStringLiteral("home_movie_titles")}));
}
