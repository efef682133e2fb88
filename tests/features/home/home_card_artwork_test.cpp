/*
 * Pins the rules by which a home card gets its pictures and texts when several sources offer them.
 * Artwork from two sources is first merged field by field; the merged artwork and the catalogue
 * row then yield the card's title and image addresses. The last test covers the text side, reading
 * genre lists and building the backdrop addresses to show and to load ahead. Everything is
 * computed from values built in the tests, with no database or network.
 */
#include "features/home/domain/home_card_artwork.h"
#include "features/home/domain/home_card_presentation_rules.h"

#include "features/home/home_snapshot_fixture.h"

#include <gtest/gtest.h>

namespace {

HomeCardArtwork ratedArtwork(std::optional<double> rating)
{
    HomeCardArtwork artwork;
    // The poster keeps the artwork from being blank. Without it, a rating of 0.0 merged with no
    // fallback would give no artwork at all, and reading its rating below would dereference an
    // empty optional.
    artwork.posterPath = QStringLiteral("/p.jpg");
    artwork.rating = rating;
    return artwork;
}

} // namespace

TEST(HomeCardArtwork, MergeFillsGapsTrimsAndRatesByRule)
{
    const struct {
        std::optional<double> own;
        // The outer optional says whether there is a fallback artwork, the inner one whether that
        // artwork has a rating.
        std::optional<std::optional<double>> fallback;
        std::optional<double> expected;
    } ratings[] = {
        {0.0, std::optional<double>(7.1), 7.1},
        {0.0, std::nullopt, std::nullopt},
        {8.0, std::optional<double>(9.0), 8.0},
        {-1.0, std::optional<double>(0.0), 0.0},
    };
    // An own rating counts when above zero, so 8.0 beats 9.0. Otherwise the fallback's rating is
    // taken as it is, even 0.0, and without a fallback the rating becomes empty.
    for (const auto &r : ratings) {
        const std::optional<HomeCardArtwork> fallback = r.fallback ? std::optional(ratedArtwork(*r.fallback)) : std::nullopt;
        EXPECT_EQ(mergeHomeCardArtwork(ratedArtwork(r.own), fallback)->rating, r.expected);
    }

    HomeCardArtwork own;
    // Spaces alone count as missing, so the fallback fills this field, while the padded logo below
    // is kept and trimmed.
    own.backdropPath = QStringLiteral("   ");
    own.logoPath = QStringLiteral("  /own-logo.png ");
    HomeCardArtwork fallback;
    fallback.backdropPath = QStringLiteral("/fallback-backdrop.jpg");
    fallback.logoPath = QStringLiteral("/fallback-logo.png");
    const HomeCardArtwork merged = *mergeHomeCardArtwork(own, fallback);
    EXPECT_EQ(merged.backdropPath, QStringLiteral("/fallback-backdrop.jpg"));
    EXPECT_EQ(merged.logoPath, QStringLiteral("/own-logo.png"));
    // For the same pair the stable variant prefers the fallback's logo, the reverse of the plain
    // merge.
    EXPECT_EQ(mergeHomeStableLogoArtwork(own, fallback)->logoPath, QStringLiteral("/fallback-logo.png"));

    // A blank text and a zero rating carry nothing, so merging this alone gives no artwork. As a
    // fallback to an absent artwork it passes through untouched, blanks included.
    HomeCardArtwork blank;
    blank.overview = QStringLiteral(" ");
    blank.rating = 0.0;
    EXPECT_FALSE(mergeHomeCardArtwork(blank, std::nullopt).has_value());
    EXPECT_EQ(mergeHomeCardArtwork(std::nullopt, blank), blank) << "an absent artwork gives the fallback unchanged";
    EXPECT_FALSE(mergeHomeCardArtwork(std::nullopt, std::nullopt).has_value());

    // A poster and a title are not enough to count as rich; a rating beside the same poster is.
    HomeCardArtwork posterAndTitle = ratedArtwork(std::nullopt);
    posterAndTitle.tmdbTitle = QStringLiteral("Dune");
    EXPECT_FALSE(artworkHasRichMetadata(posterAndTitle));
    EXPECT_TRUE(artworkHasRichMetadata(ratedArtwork(6.5)));
}

TEST(HomeCardPresentation, MovieAndSeriesCardsTakeTheirImagesInOrder)
{
    // The title listed under the film's id, 4, replaces the raw row name. The row's logo serves as
    // both poster and wide picture but is not offered as a title logo.
    Channel movie = homeMovie(4, QStringLiteral("dune.2021"));
    movie.logo = QStringLiteral("http://img.test/logo.jpg");
    const HomeCardPresentation bare = resolveMovieCardPresentation(std::nullopt, movie, {{4, QStringLiteral("Dune")}});
    EXPECT_EQ(bare.title, QStringLiteral("Dune"));
    EXPECT_EQ(bare.posterUrl, movie.logo);
    EXPECT_EQ(bare.immersiveUrl, movie.logo);
    EXPECT_FALSE(bare.titleLogoUrl.has_value());

    // Precedence differs by field: the row's poster wins over the artwork's, yet the artwork's
    // logo wins over the row's.
    SeriesData series = homeSeries(3, QStringLiteral("Dark"));
    series.posterPath = QStringLiteral("/row-poster.jpg");
    series.logoPath = QStringLiteral("/row-logo.png");
    HomeCardArtwork artwork;
    artwork.posterPath = QStringLiteral("/art-poster.jpg");
    artwork.logoPath = QStringLiteral("/art-logo.png");
    const HomeCardPresentation card = resolveSeriesCardPresentation(artwork, series, {});
    EXPECT_EQ(card.posterUrl, QStringLiteral("/row-poster.jpg"));
    EXPECT_EQ(card.immersiveUrl, QStringLiteral("/row-poster.jpg"));
    EXPECT_EQ(card.titleLogoUrl, QStringLiteral("/art-logo.png"));
}

TEST(HomeCardPresentation, GenresAndBackdropAddresses)
{
    // In a JSON array, blank entries are dropped and numbers become text, so 18 turns into "18".
    EXPECT_EQ(parseHomeGenreList(QStringLiteral(R"(["Drama", " ", 18])")), (QStringList{QStringLiteral("Drama"), QStringLiteral("18")}));
    // Text in brackets that is not valid JSON gives an empty list; it is not split at its commas
    // as the unbracketed form is.
    EXPECT_EQ(parseHomeGenreList(QStringLiteral("[Drama, War]")), QStringList{});
    EXPECT_EQ(parseHomeGenreList(QStringLiteral(" Drama , War ,, ")), (QStringList{QStringLiteral("Drama"), QStringLiteral("War")}));

    const QString tmdb = QStringLiteral("https://image.tmdb.org/t/p/w780/back.jpg");
    const QString large = QStringLiteral("https://image.tmdb.org/t/p/w1280/back.jpg");
    // For a TMDB address the size segment is swapped, w780 to w1280; other addresses are just
    // trimmed.
    EXPECT_EQ(homeSpotlightBackdropUrl(tmdb), large);
    EXPECT_EQ(homeSpotlightBackdropUrl(QStringLiteral(" http://img.test/b.jpg ")), QStringLiteral("http://img.test/b.jpg"));
    EXPECT_EQ(homeSpotlightBackdropUrl(QStringLiteral("  ")), QString());
    // The enlarged backdrop comes first, then the address as given, then the logo.
    EXPECT_EQ(homeArtworkPrecacheUrls(tmdb, QStringLiteral("http://img.test/l.png")),
              (QStringList{large, tmdb, QStringLiteral("http://img.test/l.png")}));
    // Here the enlarged, given and logo addresses are all the same, and repeats collapse to one
    // entry.
    EXPECT_EQ(homeArtworkPrecacheUrls(QStringLiteral("http://img.test/b.jpg"), QStringLiteral("http://img.test/b.jpg")),
              QStringList{QStringLiteral("http://img.test/b.jpg")});
}
