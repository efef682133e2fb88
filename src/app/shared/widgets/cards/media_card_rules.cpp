/*
 * Answers the card's layout, artwork and text questions with functions that depend on their
 * arguments, apart from the rating text, which also follows the default locale. The decode sizes
 * share `cacheDimension`, which scales to device pixels and applies the bounds.
 */
#include "shared/widgets/cards/media_card_rules.h"

#include "shared/utils/display_formatters.h"
#include "shared/utils/image_address_rules.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

MediaCardRules *MediaCardRules::create(QQmlEngine *, QJSEngine *)
{
    return new MediaCardRules;
}

int MediaCardRules::form(bool showTitleOnHoverOnly, bool showText)
{
    // Showing the title on hover takes precedence, so `showText` has no effect then.
    if (showTitleOnHoverOnly)
        return OverlayTitle;
    return showText ? Caption : ImageOnly;
}

int MediaCardRules::cacheDimension(double logical, double devicePixelRatio, int lower, int upper)
{
    const int pixels = static_cast<int>(std::lround(logical * devicePixelRatio));
    return std::clamp(pixels, lower, upper);
}

bool MediaCardRules::decodesByHeight(bool useContainFit, double aspectRatio)
{
    return !useContainFit && aspectRatio < 1;
}

QSize MediaCardRules::decodeSize(bool useContainFit, bool cut, double width, double aspectRatio, double devicePixelRatio)
{
    // The ratio is divided by below; zero or less gives an invalid size instead.
    if (aspectRatio <= 0)
        return {};
    if (decodesByHeight(useContainFit, aspectRatio)) {
        const int height = cacheDimension(width / aspectRatio, devicePixelRatio);
        // The width comes from the bounded height, so the proportions hold even at a bound. A 240
        // wide poster of ratio 2/3 at pixel ratio 2 gives 480 × 720 when cut, else 0 × 720.
        return {cut ? static_cast<int>(std::lround(height * aspectRatio)) : 0, height};
    }
    const int decodeWidth = cacheDimension(width, devicePixelRatio);
    return {decodeWidth, cut ? static_cast<int>(std::lround(decodeWidth / aspectRatio)) : 0};
}

bool MediaCardRules::highlighted(const QString &imageUrl, bool hovered, bool cardFocused)
{
    // A card without an image counts as highlighted even when neither hovered nor focused.
    return !hasImage(imageUrl) || hovered || cardFocused;
}

bool MediaCardRules::loadingTitleShown(bool isTV, bool hasOverlayTitle, bool highlighted)
{
    return isTV && hasOverlayTitle && !highlighted;
}

QString MediaCardRules::fallbackUrl(const QString &imageUrl)
{
    return tmdbImageFallbackFromSourceUrl(imageUrl).value_or(QString());
}

double MediaCardRules::progressFraction(double progress)
{
    return std::clamp(progress, 0.0, 1.0);
}

double MediaCardRules::bottomPadding(double base, double progress, double progressBarHeight)
{
    return base + (showsProgress(progress) ? progressBarHeight : 0);
}

QString MediaCardRules::semanticLabel(const QString &title, const QString &subtitle)
{
    return subtitle.isEmpty() ? title : title + QStringLiteral(", ") + subtitle;
}

QString MediaCardRules::ratingText(double rating)
{
    return formatRating(QLocale(), rating);
}

double MediaCardRules::compactCaptionHeight(double textScale)
{
    // Only the text parts grow with the scale: 34.5 + 8 + 16.4 + 2 = 60.9 at scale 1, and 69 + 8 +
    // 30.8 + 2 = 109.8 at scale 2.
    return 15 * textScale * 1.15 * 2 + 8 + (12 * textScale * 1.2 + 2) + 2;
}
