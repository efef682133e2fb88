/*
 * Places the menu in two steps: anchor() settles the rectangle to hang from, and panelPosition()
 * turns that rectangle into the panel's top-left corner.
 */
#include "features/home/my_space/home_my_space_menu_rules.h"

#include <algorithm>

HomeMySpaceMenuRules *HomeMySpaceMenuRules::create(QQmlEngine *, QJSEngine *)
{
    return new HomeMySpaceMenuRules;
}

QRectF HomeMySpaceMenuRules::anchor(const QRectF &button, double screenWidth, double topInset)
{
    if (button.width() > 0 && button.height() > 0)
        return button;
    return {screenWidth - kFallbackAnchorFromRight, topInset, kFallbackAnchorSize, kFallbackAnchorSize};
}

QPointF HomeMySpaceMenuRules::panelPosition(const QRectF &anchor, double screenWidth)
{
    // The inner max keeps the upper bound at 16 or more, as std::clamp is undefined with reversed
    // bounds. On a screen 1000 wide, an anchor ending at 990 gives 10, raised to 16, so the panel
    // starts at 1000 - 16 - 360 = 624.
    const double rightDistance =
        std::clamp(screenWidth - anchor.right(), kMinRightDistance, std::max(kMinRightDistance, screenWidth));
    return {screenWidth - rightDistance - kPanelWidth, anchor.bottom() + kGapBelowAnchor};
}
