/*
 * Derives the artwork's decode width and the badge's text colour purely from the arguments,
 * keeping no state.
 */
#include "features/home/presentation/home_immersive_card_rules.h"

#include "features/profile/presentation/avatar_rules.h"

#include <algorithm>
#include <cmath>

HomeImmersiveCardRules *HomeImmersiveCardRules::create(QQmlEngine *, QJSEngine *)
{
    return new HomeImmersiveCardRules;
}

int HomeImmersiveCardRules::decodeWidth(double width, double height, double devicePixelRatio)
{
    const double wanted = std::max(width, height * 16.0 / 9.0) * devicePixelRatio * kFocusScale;
    // The 1e-9 stops rounding noise on an exact multiple from adding a step; 300 × 170 at ratio 1
    // wants 305.8, so ten steps, 320.
    const int steps = static_cast<int>(std::ceil(wanted / kDecodeStep - 1e-9));
    return std::clamp(steps * kDecodeStep, kDecodeStep, kMaxDecodeWidth);
}

QColor HomeImmersiveCardRules::badgeTextColor(const QColor &badgeColor)
{
    return AvatarRules::relativeLuminance(badgeColor) > kDarkBadgeTextAbove ? QColor(Qt::black) : QColor(Qt::white);
}
