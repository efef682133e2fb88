/*
 * Checks how films, series, history rows and favourites become rail cards, what a card tells the
 * hero, and what Enter does on it. A builder takes the row and a HomeCardContext with the artwork
 * known so far, and toCardMap turns the card into a map that leaves out unknown values.
 * homeCardActionFor then chooses the action from the rail and the card's kind. A favourite may
 * give no card at all, which is why that builder returns an optional.
 */
#include "features/home/presentation/home_rail_card.h"

#include "features/home/home_snapshot_fixture.h"

#include <gtest/gtest.h>

namespace {

Channel episodeRow()
{
    // The row id 40, the episode id 812 and the series id 9 all differ, so a test can tell which
    // one a card took: its id must be 812.
    Channel episode = homeMovie(40, QStringLiteral("Dark S01E02"), QStringLiteral("http://vod.test/series/9/2.mkv"));
    episode.itemType = QStringLiteral("EPISODE");
    episode.episodeId = 812;
    episode.seriesId = 9;
    return episode;
}

// The type is stored exactly as given, in any letter case or empty, so that the resolving of types
// can be tested with it.
Channel favoriteRow(qint64 id, const QString &type)
{
    Channel favorite = homeMovie(id, QStringLiteral("Favourite %1").arg(id));
    favorite.itemType = type;
    return favorite;
}

} // namespace

TEST(HomeRailCard, CardMapCarriesTheHeroKeysOfEachKindAndLeavesUnknownOnesOut)
{
    Channel movie = homeMovie(7, QStringLiteral("Dune"));
    // The rating leaves the card as text with one decimal: 7.44 becomes "7.4".
    movie.rating = 7.44;
    movie.tmdbId = QStringLiteral("438631");
    movie.logo = QStringLiteral("http://img.test/dune.jpg");
    const QVariantMap movieMap = homeMovieCard(movie, {}).toCardMap();
    EXPECT_EQ(movieMap.value("kind"), "movie");
    EXPECT_EQ(movieMap.value("id"), "7");
    EXPECT_EQ(movieMap.value("sourceId"), "1");
    EXPECT_EQ(movieMap.value("title"), "Dune");
    EXPECT_EQ(movieMap.value("rating"), "7.4");
    EXPECT_EQ(movieMap.value("tmdbId"), "438631");
    EXPECT_EQ(movieMap.value("durationSeconds").toLongLong(), 5400);
    EXPECT_EQ(movieMap.value("posterUrl"), "http://img.test/dune.jpg");
    // value() gives an invalid variant for a missing key without saying so; only contains() shows
    // that the key was left out.
    for (const char *absent : {"progress", "seriesId", "plot", "logoUrl", "genres", "year"})
        EXPECT_FALSE(movieMap.contains(absent)) << absent;

    SeriesData series = homeSeries(9, QStringLiteral("Dark"));
    series.plot = QStringLiteral("  A missing boy.  ");
    // Genres are stored as the text of a JSON array and reach the map as a string list.
    series.genres = QStringLiteral("[\"Drama\",\"Mystery\"]");
    // For a series only the year of this date goes into the map.
    series.releaseDate = QDateTime(QDate(2017, 12, 1), QTime(0, 0), Qt::UTC);
    series.backdropPath = QStringLiteral("http://img.test/dark-wide.jpg");
    // A rating of 0 counts as unknown, so its key must be missing.
    series.rating = 0;
    const QVariantMap seriesMap = homeSeriesCard(series, {}).toCardMap();
    EXPECT_EQ(seriesMap.value("kind"), "series");
    EXPECT_EQ(seriesMap.value("id"), "9");
    EXPECT_EQ(seriesMap.value("plot"), "A missing boy.");
    EXPECT_EQ(seriesMap.value("year"), "2017");
    EXPECT_EQ(seriesMap.value("genres").toStringList(), QStringList({"Drama", "Mystery"}));
    EXPECT_EQ(seriesMap.value("backdropUrl"), "http://img.test/dark-wide.jpg");
    EXPECT_FALSE(seriesMap.contains("rating"));

    // Progress past the end is held to 1.0 in the map.
    HistoryItem watched{.channel = episodeRow(), .progress = 1.4};
    const HomeRailCard episodeCard = homeHistoryCard(watched, {});
    const QVariantMap episodeMap = episodeCard.toCardMap();
    EXPECT_EQ(episodeMap.value("kind"), "episode");
    EXPECT_EQ(episodeMap.value("id"), "812");
    EXPECT_EQ(episodeMap.value("seriesId"), "9");
    EXPECT_DOUBLE_EQ(episodeMap.value("progress").toDouble(), 1.0);
    EXPECT_EQ(episodeCard.rowName(), "Dark S01E02");

    Channel live = homeMovie(3, QStringLiteral("Info 24"), QStringLiteral("http://live.test/3.ts"));
    live.itemType = QStringLiteral("CHANNEL");
    // Unlike a rating of 0, a duration of -1 is a value the hero needs and must pass through
    // unchanged.
    live.duration = -1;
    live.group = QStringLiteral("News");
    const QVariantMap liveMap = homeHistoryCard({.channel = live}, {}).toCardMap();
    EXPECT_EQ(liveMap.value("kind"), "channel");
    EXPECT_EQ(liveMap.value("durationSeconds").toLongLong(), -1) << "the hero tells live rows by it";
    EXPECT_EQ(liveMap.value("category"), "News");
}

// A card with a title logo is all the hero needs to show a film without asking again, so the card must
// also tell what the hero writes under it.
TEST(HomeRailCard, AFilmsCardTellsTheHeroTheOverviewDateAndGenresOfItsArtwork)
{
    const Channel movie = favoriteRow(7, QStringLiteral("MOVIE"));
    HomeCardContext context;
    // Artwork is found by the film's row id, so the key 7 has to match the favourite built above.
    context.movieArtwork.insert(7, HomeCardArtwork{.logoPath = QStringLiteral("http://img.test/dune-logo.png"),
                                                   .overview = QStringLiteral("A duke's son on a desert planet."),
                                                   .releaseDate = QStringLiteral("2021-09-15"),
                                                   .genres = QStringLiteral("[\"Science Fiction\",\"Adventure\"]")});
    const std::optional<HomeRailCard> favorite = homeFavoriteCard(movie, context);
    // Stops the test before the optional is dereferenced in the loop below.
    ASSERT_TRUE(favorite);
    // The same film through three builders: the artwork must reach the hero whichever rail the
    // card sits in.
    for (const HomeRailCard &card : {homeMovieCard(movie, context), homeHistoryCard({.channel = movie}, context), *favorite}) {
        const QVariantMap map = card.toCardMap();
        EXPECT_EQ(map.value("logoUrl"), "http://img.test/dune-logo.png");
        EXPECT_EQ(map.value("plot"), "A duke's son on a desert planet.");
        // The artwork's date is passed on whole under "year", where a series card gives the bare
        // year.
        EXPECT_EQ(map.value("year"), "2021-09-15");
        EXPECT_EQ(map.value("genres").toStringList(), QStringList({"Science Fiction", "Adventure"}));
    }
}

// Each card tells whether the map it reads is still the snapshot's: a film's the film map, a series',
// a series favourite's and an episode's the series map.
TEST(HomeRailCard, ACardDrawnFromTheSnapshotsArtworkSaysSo)
{
    const Channel movie = homeMovie(7, QStringLiteral("Dune"));
    const Channel seriesFavorite = favoriteRow(9, QStringLiteral("SERIES"));
    // The order of the cards must match readsSeriesMap below, which is read by the same index.
    // Both favourites can be dereferenced because films and series give a card; a live channel
    // would give none.
    const auto cardsOf = [&](const HomeCardContext &context) {
        return QList<HomeRailCard>{homeMovieCard(movie, context), *homeFavoriteCard(movie, context),
                                   homeHistoryCard({.channel = movie}, context), homeSeriesCard(homeSeries(9, QStringLiteral("Dark")), context),
                                   *homeFavoriteCard(seriesFavorite, context), homeHistoryCard({.channel = episodeRow()}, context)};
    };
    const QList<bool> readsSeriesMap{false, false, false, true, true, true};
    // Exactly one of the two flags is set in each round, so a card that reads the wrong flag fails
    // in both.
    for (const bool filmsFromSnapshot : {false, true}) {
        const QList<HomeRailCard> cards = cardsOf({.movieArtworkFromSnapshot = filmsFromSnapshot, .seriesArtworkFromSnapshot = !filmsFromSnapshot});
        for (qsizetype i = 0; i < cards.size(); ++i) {
            // With films from the snapshot, card 0 gives false != true and expects the key, while
            // card 3 gives true != true and expects none. The other round swaps them.
            const bool fromSnapshot = readsSeriesMap[i] != filmsFromSnapshot;
            const QVariantMap map = cards[i].toCardMap();
            // When the artwork is not the snapshot's the key is missing altogether, not stored as
            // false.
            EXPECT_EQ(map.contains("artworkFromSnapshot"), fromSnapshot) << i << " " << filmsFromSnapshot;
            EXPECT_EQ(map.value("artworkFromSnapshot").toBool(), fromSnapshot) << i;
        }
    }
}

TEST(HomeRailCard, MyListKeepsMoviesAndSeriesAndDropsLiveChannels)
{
    // Letter case does not matter. Types that are neither series nor channel, here EPISODE and an
    // empty one, resolve to MOVIE and so stay in the list.
    const struct {
        QString storedType;
        QString resolved;
        std::optional<HomeCardKind> kind;
    } cases[] = {
        {QStringLiteral("MOVIE"), QStringLiteral("MOVIE"), HomeCardKind::movie},
        {QStringLiteral("series"), QStringLiteral("SERIES"), HomeCardKind::series},
        {QStringLiteral("Channel"), QStringLiteral("CHANNEL"), std::nullopt},
        {QStringLiteral("EPISODE"), QStringLiteral("MOVIE"), HomeCardKind::movie},
        {QString(), QStringLiteral("MOVIE"), HomeCardKind::movie},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.storedType.toStdString());
        const Channel favorite = favoriteRow(3, c.storedType);
        EXPECT_EQ(resolveFavoriteItemType(favorite), c.resolved);
        const std::optional<HomeRailCard> card = homeFavoriteCard(favorite, {});
        // From here on both optionals are set or both are empty, so testing the card is enough to
        // read the expected kind as well.
        ASSERT_EQ(card.has_value(), c.kind.has_value());
        if (card)
            EXPECT_EQ(card->kind, *c.kind);
    }
}

TEST(HomeRailCard, EnterOpensThePageOrPlaysByRailAndKind)
{
    // The table below keeps references to these three cards, so they must live as long as the loop
    // that reads it.
    const HomeRailCard movie = homeMovieCard(homeMovie(1, QStringLiteral("Film")), {});
    const HomeRailCard episode = homeHistoryCard({.channel = episodeRow()}, {});
    const HomeRailCard series = homeSeriesCard(homeSeries(2, QStringLiteral("Show")), {});
    // On the continue watching rail the kind decides: a film plays with its own detail page, an
    // episode with that of its series. In my list the same film opens as a favourite, and on the
    // two film rails as a movie page.
    const struct {
        HomeRailKey rail;
        const HomeRailCard &card;
        HomeCardAction action;
        bool removesOnHold;
    } cases[] = {
        {HomeRailKey::popularMovies, movie, HomeCardAction::openMovieDetail, false},
        {HomeRailKey::recentlyAddedMovies, movie, HomeCardAction::openMovieDetail, false},
        {HomeRailKey::popularSeries, series, HomeCardAction::openSeriesDetail, false},
        {HomeRailKey::recentlyAddedSeries, series, HomeCardAction::openSeriesDetail, false},
        {HomeRailKey::newReleases, series, HomeCardAction::openSeriesDetail, false},
        {HomeRailKey::myList, movie, HomeCardAction::openFavorite, true},
        {HomeRailKey::continueWatching, movie, HomeCardAction::playMovieWithDetail, true},
        {HomeRailKey::continueWatching, episode, HomeCardAction::playEpisodeWithSeriesDetail, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(wireName(c.rail).toStdString());
        EXPECT_EQ(homeCardActionFor(c.rail, c.card), c.action);
        // Removal on hold takes the rail alone, not the card: it holds for my list and continue
        // watching.
        EXPECT_EQ(homeRailRemovesOnHold(c.rail), c.removesOnHold);
    }
}
