/*
 * Feeds a table of available rail heights to cardHeight, then each returned height to cardWidth,
 * and compares both with the expected size.
 */
#include "features/movies/presentation/movie_similar_rail_rules.h"

#include <gtest/gtest.h>

TEST(MovieSimilarRailRules, CardsTakeTheRailsHeightWithinTheirBoundsAndStayWide)
{
    struct Case {
        double available;
        double height;
        double width;
    };
    // From 100 up, the expected height is the available one less 4, so 150 gives 146, until it
    // stops at 188.
    const Case cases[] = {
        {90, 90, 160},          // shorter than the smallest card: the rail's height
        {100, 96, 96 * 16.0 / 9},
        {150, 146, 146 * 16.0 / 9},
        {192, 188, 188 * 16.0 / 9},
        {400, 188, 188 * 16.0 / 9},
        {-10, 0, 0},
    };
    for (const Case &c : cases) {
        const double height = MovieSimilarRailRules::cardHeight(c.available);
        EXPECT_DOUBLE_EQ(height, c.height) << c.available;
        EXPECT_DOUBLE_EQ(MovieSimilarRailRules::cardWidth(height), c.width) << c.available;
    }
}
