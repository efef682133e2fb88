/*
 * Checks a film record that can be turned into the older channel form and back, and copied with
 * some fields replaced. The channel has a single picture field, so the preferred poster travels in
 * it and returns as the logo, while fields without a counterpart are lost on the way. Whether a
 * film belongs to the server catalogue follows from its catalogue ids, which a copy keeps and the
 * round trip drops.
 */
#include "domain/movies/movie_item.h"

#include <gtest/gtest.h>

namespace {

// The logo and the poster are different pictures on purpose, so a test can tell which of them was
// carried over.
MovieItem catalogueFilm()
{
    MovieItem item;
    item.id = 7;
    item.playlistId = 3;
    item.name = QStringLiteral("Heat");
    item.streamUrl = QStringLiteral("catalog-v2://stream/s1");
    item.group = QStringLiteral("Action");
    item.logo = QStringLiteral("http://img/heat-logo.png");
    item.posterPath = QStringLiteral("http://img/heat.jpg");
    item.backdropPath = QStringLiteral("http://img/heat-back.jpg");
    item.tmdbTitle = QStringLiteral("Heat (1995)");
    item.tmdbId = QStringLiteral("949");
    item.overview = QStringLiteral("A heist.");
    item.runtime = 170;
    item.duration = 10200;
    item.releaseDate = QStringLiteral("1995-12-15");
    item.stableItemId = QStringLiteral("movie:949");
    item.catalogV2ProfileId = QStringLiteral("bp-1");
    item.catalogV2StreamId = QStringLiteral("s1");
    return item;
}

} // namespace

TEST(MovieItem, ThePosterIsTheFirstOfPosterAndLogoThatHoldsMoreThanSpaces)
{
    // Blank text counts as absent when choosing, but the chosen text is returned as it is, spaces
    // included.
    const struct {
        const char *name;
        std::optional<QString> posterPath;
        std::optional<QString> logo;
        std::optional<QString> poster;
    } cases[] = {
        {"poster", QStringLiteral("p.jpg"), QStringLiteral("l.png"), QStringLiteral("p.jpg")},
        {"poster of spaces", QStringLiteral("   "), QStringLiteral("l.png"), QStringLiteral("l.png")},
        {"logo kept untrimmed", std::nullopt, QStringLiteral(" l.png "), QStringLiteral(" l.png ")},
        {"neither", QStringLiteral(" "), QStringLiteral(""), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MovieItem item;
        item.posterPath = c.posterPath;
        item.logo = c.logo;
        EXPECT_EQ(item.preferredPoster(), c.poster);
        // With no usable picture the channel gets an empty logo.
        EXPECT_EQ(item.toLegacyChannel().logo, c.poster.value_or(QString()));
    }
}

TEST(MovieItem, AChannelAndBackKeepThePosterAsTheLogoAndLoseWhatAChannelDoesNotCarry)
{
    MovieItem item = catalogueFilm();
    // A negative duration must not change the item type set on the channel.
    item.duration = -1;
    const Channel channel = item.toLegacyChannel();
    EXPECT_EQ(channel.itemType, QStringLiteral("MOVIE")) << "whatever the duration";
    EXPECT_EQ(channel.id, 7);
    EXPECT_EQ(channel.tmdbId, QStringLiteral("949"));

    // The profile is supplied by the caller on the way back.
    const MovieItem back = MovieItem::fromLegacyChannel(channel, 2);
    EXPECT_EQ(back.profileId, 2);
    // The original logo is gone, as the poster took its place; the preferred poster is still the
    // same picture, now found through the logo.
    EXPECT_EQ(back.logo, QStringLiteral("http://img/heat.jpg"));
    EXPECT_EQ(back.preferredPoster(), QStringLiteral("http://img/heat.jpg"));
    for (const std::optional<QString> &lost : {back.posterPath, back.backdropPath, back.tmdbTitle, back.overview, back.releaseDate,
                                               back.stableItemId, back.catalogV2ProfileId, back.catalogV2StreamId})
        EXPECT_FALSE(lost.has_value());
    EXPECT_FALSE(back.runtime.has_value());
    EXPECT_FALSE(back.isServerCatalogueItem());
}

TEST(MovieItem, CopyWithReplacesTheGivenFieldsAndNeverClearsOne)
{
    const MovieItem item = catalogueFilm();
    // An empty optional means leave this field alone, so a copy cannot be used to erase a value.
    const MovieItem kept = item.copyWith({.streamUrl = std::nullopt, .catalogV2StreamId = std::nullopt});
    EXPECT_EQ(kept.streamUrl, item.streamUrl);
    EXPECT_EQ(kept.catalogV2StreamId, item.catalogV2StreamId);

    // The new address is a plain one, yet the copy still counts as a catalogue item.
    const MovieItem mirrored = item.copyWith({.id = 41, .profileId = 2, .playlistId = 5, .streamUrl = QStringLiteral("http://p/heat.mkv")});
    EXPECT_EQ(mirrored.id, 41);
    EXPECT_EQ(mirrored.profileId, 2);
    EXPECT_EQ(mirrored.playlistId, 5);
    EXPECT_EQ(mirrored.streamUrl, QStringLiteral("http://p/heat.mkv"));
    EXPECT_EQ(mirrored.group, item.group);
    EXPECT_TRUE(mirrored.isServerCatalogueItem()) << "the catalogue ids stay";
}
