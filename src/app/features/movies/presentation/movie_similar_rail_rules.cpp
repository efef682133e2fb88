/*
 * Sizes a similar-title card from the rail's height, taking negative heights as zero.
 */
#include "features/movies/presentation/movie_similar_rail_rules.h"

#include <algorithm>

MovieSimilarRailRules *MovieSimilarRailRules::create(QQmlEngine *, QJSEngine *)
{
    return new MovieSimilarRailRules;
}

double MovieSimilarRailRules::cardHeight(double availableHeight)
{
    const double available = std::max(0.0, availableHeight);
    // A height of 150 gives 146 and 300 gives 188, while 60 is first raised to 96 and then cut
    // back to 60.
    return std::min(std::clamp(available - 4, kMinCardHeight, kMaxCardHeight), available);
}
