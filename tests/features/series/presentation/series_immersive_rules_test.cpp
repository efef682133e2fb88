/*
 * Pins the sizing rules of the series page with plain numbers in and out, with no window or
 * database. The first tests cover the rules for episode cards, hero text, season pills and
 * television text; the last two cover the metrics resolved from a height and a width. Most cases
 * sit at a threshold or beyond a bound, so a changed constant or a comparison turned from "below"
 * to "up to" fails here.
 */
#include "features/series/domain/series_tv_layout_metrics.h"
#include "features/series/presentation/series_immersive_rules.h"

#include <gtest/gtest.h>

#include <limits>

// Width is the rail height times 0.96 on desktop, held to 272–390, or times 1.42 on television,
// held to 320–420. So 400 gives 384, while 200 gives 192 and rises to 272. An infinite height
// falls back to 272 on desktop, and on television to the width for a height of 290.
TEST(SeriesImmersiveRules, EpisodeCardsFollowTheRailHeightWithinTheirBounds)
{
    struct Case {
        double railHeight;
        bool tv;
        double width;
    };
    const double unbounded = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {400, false, 384}, {200, false, 272}, {500, false, 390}, {unbounded, false, 272}, {0, false, 272},
        {250, true, 355}, {200, true, 320}, {320, true, 420}, {unbounded, true, 290 * 1.42},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(SeriesImmersiveRules::episodeCardWidth(c.railHeight, c.tv), c.width) << c.railHeight << (c.tv ? " tv" : " desktop");
    EXPECT_DOUBLE_EQ(SeriesImmersiveRules::episodeCardHeight(400, false), 400);
    EXPECT_DOUBLE_EQ(SeriesImmersiveRules::episodeCardHeight(200, false), 200) << "a short rail keeps its height";
    // Past the widest card the height stops growing: 390 / 0.96 is 406.25, however tall the rail.
    EXPECT_DOUBLE_EQ(SeriesImmersiveRules::episodeCardHeight(600, false), 390 / 0.96);
    EXPECT_DOUBLE_EQ(SeriesImmersiveRules::episodeCardHeight(600, true), 420 / 1.42);
    EXPECT_DOUBLE_EQ(SeriesImmersiveRules::episodeCardHeight(250, true), 250);
    EXPECT_EQ(SeriesImmersiveRules::episodeCardGap(true), 18);
    EXPECT_EQ(SeriesImmersiveRules::episodeCardGap(false), 14);
}

TEST(SeriesImmersiveRules, TheHeroTextGrowsFromAWindow1400Wide)
{
    // 1399 and 1400 straddle the step, which proves that 1400 itself already takes the larger
    // sizes.
    EXPECT_EQ(SeriesImmersiveRules::titleFontSize(1399), 38);
    EXPECT_EQ(SeriesImmersiveRules::plotFontSize(1399), 15);
    EXPECT_EQ(SeriesImmersiveRules::titleFontSize(1400), 48);
    EXPECT_EQ(SeriesImmersiveRules::plotFontSize(1400), 17);
    EXPECT_DOUBLE_EQ(SeriesImmersiveRules::heroWidth(1000), 520);
    EXPECT_DOUBLE_EQ(SeriesImmersiveRules::heroWidth(1500), 720);
    EXPECT_DOUBLE_EQ(SeriesImmersiveRules::heroWidth(2000), 820);
}

TEST(SeriesImmersiveRules, OneSeasonHasNoPillsAndASmallerGapAboveTheRail)
{
    EXPECT_FALSE(SeriesImmersiveRules::showsSeasonPills(1));
    EXPECT_EQ(SeriesImmersiveRules::railTopGap(1), 14);
    EXPECT_TRUE(SeriesImmersiveRules::showsSeasonPills(2));
    EXPECT_EQ(SeriesImmersiveRules::railTopGap(2), 16);
}

TEST(SeriesImmersiveRules, TelevisionTextSizesFollowTheTvScaleWithinTheirBounds)
{
    EXPECT_EQ(SeriesImmersiveRules::railTitleSize(false, 0.5), 20);
    // On television the size is 22 times the scale, held to 16–22: 0.8 gives 17.6, 0.5 would give
    // 11 and rises to 16, and 1.5 would give 33 and stops at 22. Off television the scale is
    // ignored.
    EXPECT_DOUBLE_EQ(SeriesImmersiveRules::railTitleSize(true, 0.8), 17.6);
    EXPECT_EQ(SeriesImmersiveRules::railTitleSize(true, 0.5), 16);
    EXPECT_EQ(SeriesImmersiveRules::railTitleSize(true, 1.5), 22);
    EXPECT_EQ(SeriesImmersiveRules::seasonPillLabelSize(false, 1.5), 12);
    EXPECT_EQ(SeriesImmersiveRules::seasonPillLabelSize(true, 0.5), 10);
    EXPECT_EQ(SeriesImmersiveRules::seasonPillLabelSize(true, 1.5), 11);
}

TEST(SeriesTvLayoutMetrics, AreCompactBelowAHeightOf780)
{
    const SeriesTvLayoutMetrics compact{.compact = true, .leftInset = 72, .topInset = 2, .heroMaxWidth = 1000, .heroHeight = 218,
                                        .titleLogoHeight = 62, .titleFontSize = 36, .overviewMaxLines = 2, .railHeaderHeight = 32,
                                        .heroGap = 8, .railHeaderGap = 8, .playButtonWidth = 168};
    // The hero's width and height are written as sums because they follow the window: its width
    // less 108, and 0.34 of its height. Whole structs are compared, so a change to one metric has
    // to be made here too.
    const SeriesTvLayoutMetrics regular{.compact = false, .leftInset = 88, .topInset = 6, .heroMaxWidth = 1000 - 108, .heroHeight = 800 * 0.34,
                                        .titleLogoHeight = 84, .titleFontSize = 44, .overviewMaxLines = 3, .railHeaderHeight = 34,
                                        .heroGap = 12, .railHeaderGap = 10, .playButtonWidth = 188};
    EXPECT_EQ(resolveSeriesTvLayoutMetrics(779, 1920), compact);
    EXPECT_EQ(resolveSeriesTvLayoutMetrics(800, 1000), regular);
    // Exactly 780 is already regular; only heights under it are compact.
    EXPECT_FALSE(resolveSeriesTvLayoutMetrics(780, 1000).compact);
}

TEST(SeriesTvLayoutMetrics, ClampTheHeroToItsBounds)
{
    struct Case {
        double height;
        double width;
        double heroHeight;
        double heroMaxWidth;
    };
    const Case cases[] = {
        {400, 300, 216, 320},   // compact: 120 high and a negative width rise to the minimums
        {700, 1050, 216, 958},  // compact: 210 → 216
        {2000, 2000, 312, 1000}, // regular: 680 → 312, 1892 → 1000
        {std::numeric_limits<double>::quiet_NaN(), 1000, 270, 892},
    };
    for (const Case &c : cases) {
        const SeriesTvLayoutMetrics m = resolveSeriesTvLayoutMetrics(c.height, c.width);
        // The input is printed on failure, as it alone tells which row of the table broke.
        EXPECT_DOUBLE_EQ(m.heroHeight, c.heroHeight) << c.height;
        EXPECT_DOUBLE_EQ(m.heroMaxWidth, c.heroMaxWidth) << c.width;
    }
    // NaN is not less than any number, so an unknown height counts as regular.
    EXPECT_FALSE(resolveSeriesTvLayoutMetrics(std::numeric_limits<double>::quiet_NaN(), 1280).compact);
}
