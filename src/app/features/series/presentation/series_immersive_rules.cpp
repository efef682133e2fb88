/*
 * Computes the immersive page's sizes from the room given, with static functions that keep no
 * state, so QML can bind to them freely.
 */
#include "features/series/presentation/series_immersive_rules.h"

#include "features/series/domain/series_tv_layout_metrics.h"

#include <algorithm>
#include <cmath>

SeriesImmersiveRules *SeriesImmersiveRules::create(QQmlEngine *, QJSEngine *)
{
    // Made without a parent: the QML engine takes ownership of the singleton.
    return new SeriesImmersiveRules;
}

double SeriesImmersiveRules::heroWidth(double availableWidth)
{
    // A width of 1400 gives 672; 1000 would give 480 and is raised to 520.
    return std::clamp(availableWidth * 0.48, 520.0, 820.0);
}

double SeriesImmersiveRules::titleFontSize(double windowWidth)
{
    return windowWidth >= kLargeTextFromWidth ? 48 : 38;
}

double SeriesImmersiveRules::plotFontSize(double windowWidth)
{
    return windowWidth >= kLargeTextFromWidth ? 17 : 15;
}

double SeriesImmersiveRules::episodeCardWidth(double railHeight, bool tv)
{
    // Tested first because NaN would pass through std::clamp unchanged.
    const bool bounded = std::isfinite(railHeight) && railHeight > 0;
    const double height = bounded ? railHeight : (tv ? kUnboundedRailHeightTv : kUnboundedRailHeightDesktop);
    return tv ? std::clamp(height * kTvCardRatio, 320.0, 420.0) : std::clamp(height * kDesktopCardRatio, 272.0, 390.0);
}

double SeriesImmersiveRules::episodeCardHeight(double railHeight, bool tv)
{
    // On TV a rail of 400 gives the widest card, 420, and a height of about 296. A rail of 200
    // gives width 320 and a shape of about 225, cut to 200.
    const double shaped = episodeCardWidth(railHeight, tv) / (tv ? kTvCardRatio : kDesktopCardRatio);
    return std::isfinite(railHeight) && railHeight > 0 ? std::min(railHeight, shaped) : shaped;
}

double SeriesImmersiveRules::railTitleSize(bool tv, double tvScaleFactor)
{
    return tv ? std::clamp(22 * tvScaleFactor, 16.0, 22.0) : 20;
}

double SeriesImmersiveRules::seasonPillLabelSize(bool tv, double tvScaleFactor)
{
    return tv ? std::clamp(11 * tvScaleFactor, 10.0, 11.0) : 12;
}

QVariantMap SeriesImmersiveRules::tvMetrics(double maxHeight, double maxWidth)
{
    return resolveSeriesTvLayoutMetrics(maxHeight, maxWidth).toVariant();
}
