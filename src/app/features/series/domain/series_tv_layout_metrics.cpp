/*
 * Picks one of two fixed sets of sizes by height and fits the hero to the room within limits.
 * toVariant then exposes the result as a map with one key per field.
 */
#include "features/series/domain/series_tv_layout_metrics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCompactBelowHeight = 780;
constexpr double kHeroMinWidth = 320;
constexpr double kHeroMaxWidth = 1000;

} // namespace

SeriesTvLayoutMetrics resolveSeriesTvLayoutMetrics(double maxHeight, double maxWidth)
{
    // The explicit NaN test states the rule; the comparison alone would also be false for NaN.
    const bool compact = !std::isnan(maxHeight) && maxHeight < kCompactBelowHeight;
    SeriesTvLayoutMetrics m;
    m.compact = compact;
    m.leftInset = compact ? 72 : 88;
    m.topInset = compact ? 2 : 6;
    // Compact at 1280 wide leaves 1280 - 92 = 1188, which is cut to 1000; at 400 wide it leaves
    // 308, which is raised to 320.
    m.heroMaxWidth = std::clamp(maxWidth - (compact ? 92 : 108), kHeroMinWidth, kHeroMaxWidth);
    // An unknown height gets the smallest regular hero rather than no hero at all.
    const double height = std::isnan(maxHeight) ? 0 : maxHeight;
    // A compact height of 720 gives 720 * 0.30 = 216, the lower limit. A regular 900 gives 900 *
    // 0.34 = 306, while 780 gives 265.2 and is raised to 270.
    m.heroHeight = compact ? std::clamp(height * 0.30, 216.0, 218.0) : std::clamp(height * 0.34, 270.0, 312.0);
    m.titleLogoHeight = compact ? 62 : 84;
    m.titleFontSize = compact ? 36 : 44;
    m.overviewMaxLines = compact ? 2 : 3;
    m.railHeaderHeight = compact ? 32 : 34;
    m.heroGap = compact ? 8 : 12;
    m.railHeaderGap = compact ? 8 : 10;
    m.playButtonWidth = compact ? 168 : 188;
    return m;
}

QVariantMap SeriesTvLayoutMetrics::toVariant() const
{
    // The keys are written out by hand, so a field added to the struct reaches the map only when
    // it is added here too.
    return {
        {QStringLiteral("compact"), compact},
        {QStringLiteral("leftInset"), leftInset},
        {QStringLiteral("topInset"), topInset},
        {QStringLiteral("heroMaxWidth"), heroMaxWidth},
        {QStringLiteral("heroHeight"), heroHeight},
        {QStringLiteral("titleLogoHeight"), titleLogoHeight},
        {QStringLiteral("titleFontSize"), titleFontSize},
        {QStringLiteral("overviewMaxLines"), overviewMaxLines},
        {QStringLiteral("railHeaderHeight"), railHeaderHeight},
        {QStringLiteral("heroGap"), heroGap},
        {QStringLiteral("railHeaderGap"), railHeaderGap},
        {QStringLiteral("playButtonWidth"), playButtonWidth},
    };
}
