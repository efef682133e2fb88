#include "features/home/domain/home_snapshot_cards.h"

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
    artwork.genres = QStringLiteral(R"(["Science Fiction","Adventure"])");
    context.movieArtwork.insert(7, artwork);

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
    context.watchedMovieIds = {QStringLiteral("http://vod.test/7.mkv"), QStringLiteral("12")};
    Channel seriesFavourite = homeMovie(3, QStringLiteral("Dark"));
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
