/*
 * Checks how artwork from several places is merged into one card. The merge goes field by field,
 * so a missing field is filled from the next place in line instead of the whole entry being
 * replaced. Films and series differ in which logo wins.
 */
#include "features/home/domain/home_resolved_artwork.h"

#include <gtest/gtest.h>

TEST(HomeResolvedArtwork, AResolvedEntryWinsOverTheBaseOneExceptASeriesBaseLogo)
{
    const HomeCardArtwork base{.posterPath = QStringLiteral("base.jpg"), .logoPath = QStringLiteral("base-logo.png"),
                               .overview = QStringLiteral("Base plot.")};
    // It has no overview, so the plot expected below has to come from the base entry.
    const HomeCardArtwork resolved{.posterPath = QStringLiteral("resolved.jpg"), .logoPath = QStringLiteral("resolved-logo.png")};
    HomeCardContext context;
    // Id 5 is in both layers, 6 only in the base and 7 only in the resolved one, which covers each
    // way the maps can overlap.
    context.movieArtwork = {{5, base}, {6, base}};
    context.seriesArtwork = {{5, base}};

    const HomeCardContext layered = withResolvedArtwork(context, {.movies = {{5, resolved}, {7, resolved}}, .series = {{5, resolved}}});

    EXPECT_EQ(layered.movieArtwork.value(5),
              (HomeCardArtwork{.posterPath = resolved.posterPath, .logoPath = resolved.logoPath, .overview = base.overview}));
    EXPECT_EQ(layered.movieArtwork.value(6), base);
    EXPECT_EQ(layered.movieArtwork.value(7), resolved) << "a title the base maps lack still gets what was learned";
    EXPECT_EQ(layered.seriesArtwork.value(5),
              (HomeCardArtwork{.posterPath = resolved.posterPath, .logoPath = base.logoPath, .overview = base.overview}));
}

TEST(HomeResolvedArtwork, WhatIsLearnedComesFirstThenTheStoredEntryAndTheDrawnLogoStays)
{
    // The backdrop is in learned and stored, the logo in learned and drawn, the poster only in
    // drawn and the overview only in stored. Each expected field thus shows which place won.
    const HomeCardArtwork learned{.backdropPath = QStringLiteral("learned-back.jpg"), .logoPath = QStringLiteral("learned-logo.png")};
    const HomeCardArtwork stored{.backdropPath = QStringLiteral("stored-back.jpg"), .overview = QStringLiteral("Stored plot.")};
    const HomeCardArtwork drawn{.posterPath = QStringLiteral("drawn.jpg"), .logoPath = QStringLiteral("drawn-logo.png")};

    EXPECT_EQ(rememberedMovieArtwork(learned, stored, drawn),
              (HomeCardArtwork{.backdropPath = learned.backdropPath, .posterPath = drawn.posterPath, .logoPath = drawn.logoPath,
                               .overview = stored.overview}));
    // With nothing drawn, a film falls back to the learned logo.
    EXPECT_EQ(rememberedMovieArtwork(learned, stored, HomeCardArtwork{})->logoPath, learned.logoPath);
    EXPECT_EQ(rememberedSeriesArtwork(learned, stored, drawn),
              (HomeCardArtwork{.backdropPath = learned.backdropPath, .posterPath = drawn.posterPath, .logoPath = learned.logoPath,
                               .overview = stored.overview}))
        << "a series' row comes before what the card drew";
    // A path of only spaces and a rating of 0 count as no artwork, so the result is an empty
    // optional and not an entry with nothing to show.
    const HomeCardArtwork blank{.posterPath = QStringLiteral(" "), .rating = 0};
    EXPECT_FALSE(rememberedMovieArtwork(blank, std::nullopt, std::nullopt));
    EXPECT_FALSE(rememberedSeriesArtwork(blank, std::nullopt, blank));
}
