/*
 * Computes sizes, colours and view identities for the hero views from plain numbers and strings.
 * The functions keep no state, so the same arguments give the same answer and they can be called
 * in any order. The overlay's height is the one result built up from another, as it adds the
 * description panel to fixed parts and gaps.
 */
#include "features/home/spotlight/hero_banner_rules.h"

#include <QtMath>

#include <array>
#include <limits>

namespace {

constexpr double kWideScreen = 900;
constexpr double kPhoneBlockShare = 0.52;
constexpr double kPhoneBlockMin = 520;
constexpr double kPhoneBlockMax = 640;
constexpr double kTabletBlock = 560;

constexpr double kWideWindow = 1600;
constexpr double kWideBlock = 860;
constexpr double kBlock = 780;
constexpr double kDescriptionFontSize = 15;
constexpr double kDescriptionLineHeight = 1.46;
constexpr double kDescriptionPadding = 28;
constexpr int kDescriptionLines = 4;
constexpr int kTitleHeight = 110;
constexpr int kFactsHeight = 68;
constexpr int kTitleToFacts = 16;
constexpr int kFactsToDescription = 24;
constexpr double kVeilStrength = 0.96;
constexpr double kVeilScroll = 48;

// Deep blue, slate, dark green, grey-blue, wine, steel blue, brown, teal.
const std::array<QColor, 8> kSeedPalette{QColor(0x1e, 0x3a, 0x8a), QColor(0x33, 0x41, 0x55), QColor(0x14, 0x53, 0x2d),
                                         QColor(0x3b, 0x4a, 0x6b), QColor(0x6b, 0x1d, 0x2f), QColor(0x2b, 0x5c, 0x8a),
                                         QColor(0x5c, 0x3d, 0x22), QColor(0x11, 0x5e, 0x59)};

} // namespace

int HeroBannerRules::form(bool isDesktop, double screenWidth, double screenHeight)
{
    if (!isDesktop)
        return Phone;
    // Either side being too small is enough for the compact form: 1920 by 700 is compact, while
    // exactly 1280 by 760 is full.
    return screenHeight < kFullMinHeight || screenWidth < kFullMinWidth ? Compact : Full;
}

double HeroBannerRules::phoneBlockMaxWidth(bool isNativeTablet, double screenWidth)
{
    // The limits take over at both ends: 900 gives 468 and is raised to 520, 1100 gives 572, and
    // 1300 gives 676 and is cut to 640.
    if (screenWidth >= kWideScreen)
        return std::clamp(screenWidth * kPhoneBlockShare, kPhoneBlockMin, kPhoneBlockMax);
    return isNativeTablet ? kTabletBlock : std::numeric_limits<double>::infinity();
}

int HeroBannerRules::seedIndex(const QString &title)
{
    quint32 hash = 0;
    // The unsigned product may wrap, which leaves the low 31 bits correct. "AB" gives 65 * 31 + 66
    // = 2081, and 2081 % 8 = 1, the slate; an empty title gives 0.
    for (const QChar unit : title)
        hash = (hash * 31 + unit.unicode()) & 0x7fffffff;
    return int(hash % kSeedPalette.size());
}

QColor HeroBannerRules::seedColor(const QString &title)
{
    return kSeedPalette[size_t(seedIndex(title))];
}

double HeroBannerRules::overlayBlockWidth(double windowWidth)
{
    return windowWidth >= kWideWindow ? kWideBlock : kBlock;
}

int HeroBannerRules::overlayDescriptionHeight(int lines)
{
    // Rounded up so that the last line is not cut: four lines give 15 * 1.46 * 4 + 28 = 115.6, so
    // 116.
    return int(qCeil(kDescriptionFontSize * kDescriptionLineHeight * lines + kDescriptionPadding));
}

int HeroBannerRules::overlayBlockHeight()
{
    // With the four-line panel this is 110 + 16 + 68 + 24 + 116 = 334.
    return kTitleHeight + kTitleToFacts + kFactsHeight + kFactsToDescription +
           overlayDescriptionHeight(kDescriptionLines);
}

double HeroBannerRules::statusBarVeilOpacity(double scrollOffset)
{
    // The clamp keeps a negative offset at 0; halfway, at 24, the opacity is 0.48.
    return kVeilStrength * std::clamp(scrollOffset / kVeilScroll, 0.0, 1.0);
}

QString HeroBannerRules::backdropViewKey(const QString &presentationKey, const QString &url)
{
    // The prefixes keep a view without an image apart from one with an image, and a new address
    // for the same item makes a new identity.
    const QString identity = presentationKey.isEmpty() ? QStringLiteral("empty") : presentationKey;
    if (url.isEmpty())
        return QStringLiteral("spotlight-fallback:") + identity;
    return QStringLiteral("spotlight-backdrop:") + identity + u':' + url;
}
