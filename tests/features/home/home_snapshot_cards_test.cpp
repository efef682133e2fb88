/*
 * Checks how the builders of the home's cards choose between a movie's own fields and the maps of
 * a HomeCardContext. Each test fills a fresh context, builds a spotlight or a card with it and
 * compares the resulting presentation. The movies come from homeMovie, whose generated stream
 * address matters here, because the watched marks are looked up by address as well as by id. A
 * continue watching card takes one more step: withContinueWatchingRailArtwork first adds the
 * history items to the context that historyItemCard then reads.
 */
#include "features/home/domain/home_snapshot_cards.h"

#include "features/home/domain/continue_watching/continue_watching_rail_artwork.h"
#include "features/home/home_snapshot_fixture.h"

#include <gtest/gtest.h>

TEST(HomeSnapshotCards, SpotlightTakesTheFirstPopularMovieAndItsArtwork)
{
    HomeCardContext context;
    Channel movie = homeMovie(7, QStringLiteral("Dune"));
    movie.rating = 7.8;
    HomeCardArtwork artwork;
    artwork.backdropPath = QStringLiteral("");
    artwork.posterPath = QStringLiteral("https://image.tmdb.org/t/p/w500/poster.jpg");
    artwork.rating = 0.0;
    // The genres are stored as the text of a JSON list, and the spotlight has to hand them out as
    // two separate strings.
    artwork.genres = QStringLiteral(R"(["Science Fiction","Adventure"])");
    context.movieArtwork.insert(7, artwork);

    // Two movies go in, and the key "movie:7" shows that the first one is taken. An empty list
    // gives no spotlight at all, hence the optional result.
    const HomeSpotlightSnapshot spotlight = *buildHomeSpotlightSnapshot(context, {movie, homeMovie(8, QStringLiteral("Heat"))});
    EXPECT_EQ(spotlight.key, QStringLiteral("movie:7"));
    EXPECT_EQ(spotlight.rating, 0.0) << "the artwork's rating of 0 wins over the movie's";
    EXPECT_FALSE(spotlight.backdropUrl.has_value()) << "an empty backdrop text ends the search";
    EXPECT_EQ(spotlight.genres, (QStringList{QStringLiteral("Science Fiction"), QStringLiteral("Adventure")}));
    EXPECT_FALSE(buildHomeSpotlightSnapshot(context, {}).has_value());
}

TEST(HomeSnapshotCards, WatchedMarksFollowTheItemKind)
{
    HomeCardContext context;
    context.watchedSeriesIds = {QStringLiteral("3")};
    // The set mixes addresses and ids. The first entry equals the address that homeMovie builds
    // for id 7; the second is the id of the live channel below, which must stay unmarked in spite
    // of the match.
    context.watchedMovieIds = {QStringLiteral("http://vod.test/7.mkv"), QStringLiteral("12")};
    Channel seriesFavourite = homeMovie(3, QStringLiteral("Dark"));
    // The item type sends the lookup to the series ids, where "3" is found; the movie set holds
    // nothing for this item.
    seriesFavourite.itemType = QStringLiteral("SERIES");
    Channel live = homeMovie(12, QStringLiteral("France 2"));
    live.itemType = Channel::kChannelItemType();
    live.duration = Channel::kLiveDuration;
    const struct {
        const char *name;
        Channel channel;
        bool watched;
    } cases[] = {
        {"series favourite by id", seriesFavourite, true},
        {"movie by address", homeMovie(7, QStringLiteral("Dune")), true},
        {"movie not watched", homeMovie(9, QStringLiteral("Heat")), false},
        {"live channel", live, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(channelItem(c.channel, context).presentation.isWatched, c.watched) << c.name;
}

TEST(HomeSnapshotCards, AContinueWatchingCardTakesItsOwnArtworkOverTheMoviesAndItsSeriesArtworkForAnEpisode)
{
    HomeCardContext context;
    HomeCardArtwork mapped;
    mapped.posterPath = QStringLiteral("https://img.test/mapped-poster.jpg");
    mapped.overview = QStringLiteral("The map's plot.");
    // Id 5 is used on purpose by both the film and the episode below, so a lookup by id alone
    // would give the episode this movie's poster and title.
    context.movieArtwork.insert(5, mapped);
    context.movieTitles.insert(5, QStringLiteral("A movie's title"));
    HomeCardArtwork series;
    series.posterPath = QStringLiteral("https://img.test/series-poster.jpg");
    context.seriesArtwork.insert(12, series);
    HomeCardArtwork own;
    own.posterPath = QStringLiteral("https://img.test/own-poster.jpg");
    own.backdropPath = QStringLiteral("https://img.test/own-backdrop.jpg");

    HistoryItem movie{.channel = homeMovie(5, QStringLiteral("Heat")), .artwork = own};
    const HomeCardPresentation film = historyItemCard(movie, withContinueWatchingRailArtwork(context, {movie})).presentation;
    EXPECT_EQ(film.posterUrl, QStringLiteral("https://img.test/own-poster.jpg"));
    EXPECT_EQ(film.title, QStringLiteral("A movie's title"));

    // Episode 5 of series 12: the movie 5 of the maps is another title.
    HistoryItem episode{.channel = homeMovie(5, QStringLiteral("Dark S01E02")), .artwork = own};
    episode.channel.itemType = QStringLiteral("episode");
    episode.channel.seriesId = 12;
    // The poster comes from series 12, while the immersive image still comes from the item's own
    // backdrop, as the series artwork sets none.
    const HomeCardPresentation card = historyItemCard(episode, withContinueWatchingRailArtwork(context, {episode})).presentation;
    EXPECT_EQ(card.posterUrl, QStringLiteral("https://img.test/series-poster.jpg"));
    EXPECT_EQ(card.immersiveUrl, QStringLiteral("https://img.test/own-backdrop.jpg"));
    EXPECT_NE(card.title, QStringLiteral("A movie's title"));
    // With series id 0 there is no series artwork to find, so the card falls back to the item's
    // own poster and still leaves movie 5 of the map aside.
    episode.channel.seriesId = 0;
    EXPECT_EQ(historyItemCard(episode, withContinueWatchingRailArtwork(context, {episode})).presentation.posterUrl,
              QStringLiteral("https://img.test/own-poster.jpg"));
}
