/*
 * Checks how the artwork carried by continue watching items is merged into the artwork maps of the
 * home page, one keyed by series id and one by film id. The two functions give opposite
 * precedence: for a series the map's entry wins, for a film the item's own artwork wins, and the
 * other side fills the gaps. Neither changes the map it is given, and when the items add nothing
 * the result still shares its data.
 */
#include "features/home/domain/continue_watching/continue_watching_rail_artwork.h"

#include "features/home/home_snapshot_fixture.h"

#include <gtest/gtest.h>

namespace {

HomeCardArtwork poster(const QString &url)
{
    return {.posterPath = url};
}

HistoryItem episodeOf(qint64 seriesId, std::optional<HomeCardArtwork> artwork, const QString &type = QStringLiteral("EPISODE"))
{
    // The channel id is 900 plus the series id, so series 12 gets channel id 912. An artwork
    // stored under the episode's id instead of its series id would be missed by the lookups below.
    HistoryItem item{.channel = homeMovie(900 + seriesId, QStringLiteral("Dark S01E02")), .artwork = std::move(artwork)};
    item.channel.itemType = type;
    item.channel.seriesId = seriesId;
    return item;
}

HistoryItem movieOf(qint64 id, std::optional<HomeCardArtwork> artwork)
{
    return {.channel = homeMovie(id, QStringLiteral("Heat")), .artwork = std::move(artwork)};
}

} // namespace

TEST(ContinueWatchingRailArtwork, ItemsThatBringNothingGiveBackTheVeryMapGiven)
{
    const HomeArtworkMap series{{12, poster(QStringLiteral("http://img.test/series.jpg"))}};
    const HomeArtworkMap movies{{5, poster(QStringLiteral("http://img.test/film.jpg"))}};
    // This item has a series id that is in the map but the type of a film, so the type has to
    // decide, not the presence of a series id.
    HistoryItem filmAsEpisodeRow = movieOf(7, poster(QStringLiteral("http://img.test/own.jpg")));
    filmAsEpisodeRow.channel.seriesId = 12;
    const QList<HistoryItem> ignoredBySeries = {filmAsEpisodeRow, episodeOf(0, poster(QStringLiteral("http://img.test/a.jpg"))),
                                                episodeOf(12, std::nullopt)};
    // Shared data is a stricter demand than equal contents: a function that rewrote an entry with
    // the same value would detach the map and fail here.
    EXPECT_TRUE(continueWatchingRailSeriesArtwork(ignoredBySeries, series).isSharedWith(series))
        << "films, episodes without a series and items without artwork add nothing";
    // The third item's backdrop is only spaces and film 6 has no entry in the map. Blank text
    // counts as missing, so the merge is empty and must not be stored under a new key.
    const QList<HistoryItem> ignoredByMovies = {episodeOf(12, poster(QStringLiteral("http://img.test/a.jpg"))), movieOf(5, std::nullopt),
                                                movieOf(6, HomeCardArtwork{.backdropPath = QStringLiteral("  ")})};
    EXPECT_TRUE(continueWatchingRailMovieArtwork(ignoredByMovies, movies).isSharedWith(movies))
        << "episodes, items without artwork and an artwork that merges to nothing add nothing";
}

TEST(ContinueWatchingRailArtwork, TheSeriesEntryWinsAndTheLastEpisodeOfASeriesFillsItsGaps)
{
    const HomeCardArtwork mapped{.posterPath = QStringLiteral("http://img.test/series.jpg")};
    const HomeArtworkMap series{{12, mapped}, {30, poster(QStringLiteral("http://img.test/other.jpg"))}};
    const QList<HistoryItem> items = {
        episodeOf(12, HomeCardArtwork{.posterPath = QStringLiteral("http://img.test/e1.jpg"), .overview = QStringLiteral("First.")}),
        episodeOf(12, HomeCardArtwork{.backdropPath = QStringLiteral(" http://img.test/e2-back.jpg ")}, QStringLiteral("episode")),
        episodeOf(40, poster(QStringLiteral("http://img.test/unmapped.jpg")))};

    const HomeArtworkMap extended = continueWatchingRailSeriesArtwork(items, series);

    // The first episode alone would give the series poster with the overview "First.". The second
    // starts again from the given map's entry, not from that result, and replaces it, so the
    // overview is gone. Its backdrop is kept without the surrounding spaces, and its lower-case
    // type still counts as an episode.
    const HomeCardArtwork expected{.backdropPath = QStringLiteral("http://img.test/e2-back.jpg"), .posterPath = mapped.posterPath};
    EXPECT_EQ(extended.value(12), expected) << "each episode merges with the given map's entry, the later one stays";
    EXPECT_EQ(extended.value(40), poster(QStringLiteral("http://img.test/unmapped.jpg"))) << "without an entry, the episode's own";
    EXPECT_EQ(extended.value(30), series.value(30));
    EXPECT_EQ(series.value(12), mapped) << "the given map is left as it was";
}

TEST(ContinueWatchingRailArtwork, AFilmsOwnArtworkWinsAndTheMapsEntryFillsItsGaps)
{
    const HomeCardArtwork mapped{.posterPath = QStringLiteral("http://img.test/mapped.jpg"), .overview = QStringLiteral("The map's plot.")};
    const HomeArtworkMap movies{{5, mapped}};
    const HomeCardArtwork own{.backdropPath = QStringLiteral("http://img.test/own-back.jpg"), .posterPath = QStringLiteral("http://img.test/own.jpg")};

    const HomeArtworkMap extended = continueWatchingRailMovieArtwork({movieOf(5, own), movieOf(8, own)}, movies);

    // The film has its own backdrop and poster, so the mapped poster gives way and just the
    // overview is taken from the map. Film 8 has no entry and keeps its own artwork unchanged.
    const HomeCardArtwork expected{.backdropPath = own.backdropPath, .posterPath = own.posterPath, .overview = mapped.overview};
    EXPECT_EQ(extended.value(5), expected);
    EXPECT_EQ(extended.value(8), own);
}
