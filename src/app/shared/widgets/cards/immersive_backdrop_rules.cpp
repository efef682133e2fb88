/*
 * Chooses a backdrop's image size and decode width from the screen's dimensions, without keeping
 * any state.
 */
#include "shared/widgets/cards/immersive_backdrop_rules.h"

#include "shared/utils/image_address_rules.h"

#include <algorithm>
#include <cmath>

ImmersiveBackdropRules *ImmersiveBackdropRules::create(QQmlEngine *, QJSEngine *)
{
    return new ImmersiveBackdropRules;
}

QString ImmersiveBackdropRules::imageSize(double screenWidth)
{
    return screenWidth >= kOriginalFromWidth ? QStringLiteral("original") : QStringLiteral("w1280");
}

QString ImmersiveBackdropRules::requestUrl(const QString &address, double screenWidth)
{
    return upgradeResolvedImageUrl(address, imageSize(screenWidth));
}

int ImmersiveBackdropRules::decodeWidth(double screenWidth, double screenHeight, double devicePixelRatio)
{
    // A 1920 × 1200 screen at ratio 1 needs 1200 × 16 / 9, about 2133 pixels, because 1920 would
    // leave the height uncovered.
    return static_cast<int>(std::lround(std::max(screenWidth, screenHeight * 16 / 9) * devicePixelRatio));
}
