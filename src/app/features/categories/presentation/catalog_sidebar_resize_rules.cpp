/*
 * Computes the panel's widths by plain arithmetic, keeping no width between calls.
 */
#include "features/categories/presentation/catalog_sidebar_resize_rules.h"

#include <algorithm>
#include <cmath>

CatalogSidebarResizeRules *CatalogSidebarResizeRules::create(QQmlEngine *, QJSEngine *)
{
    return new CatalogSidebarResizeRules;
}

double CatalogSidebarResizeRules::maxWidthFor(double screenWidth)
{
    // A screen of 900 gives 360; 500 gives 200, raised to 260; 1200 gives 480, cut to 440.
    return std::clamp(screenWidth * kScreenFraction, kMinWidth, kMaxWidth);
}

double CatalogSidebarResizeRules::clamped(double width, double minWidth, double maxWidth)
{
    // std::clamp requires ordered bounds, so a maximum below minWidth collapses the range to
    // minWidth.
    return std::clamp(width, minWidth, std::max(minWidth, maxWidth));
}

QString CatalogSidebarResizeRules::accessibilityValue(double width)
{
    return QString::number(std::lround(width));
}
