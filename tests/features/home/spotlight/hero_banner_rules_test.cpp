/*
 * Pins the pure layout and identity rules of the banner at the values where their results change:
 * the form chosen from the screen size, the text block sizes, the status bar veil, the colour
 * index and the backdrop key. Each rule is called with plain values, so no banner or clock is
 * needed.
 */
#include "features/home/spotlight/hero_banner_rules.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(HeroBannerRules, FormsAndTextBlockWidthsFollowTheScreen)
{
    EXPECT_EQ(HeroBannerRules::form(true, 1920, 1080), HeroBannerRules::Full);
    // The full form needs both sides: 1280 by 760 has it, 1366 by 720 is too short and 1279 by 800
    // too narrow. A false first argument gives the phone form whatever the size.
    EXPECT_EQ(HeroBannerRules::form(true, 1280, 760), HeroBannerRules::Full);
    EXPECT_EQ(HeroBannerRules::form(true, 1366, 720), HeroBannerRules::Compact);
    EXPECT_EQ(HeroBannerRules::form(true, 1279, 800), HeroBannerRules::Compact);
    EXPECT_EQ(HeroBannerRules::form(false, 1920, 1080), HeroBannerRules::Phone);

    // The width grows with the screen up to a cap: 52% of 1100 is 572, while 52% of 1400 would be
    // 728 and is held at 640.
    EXPECT_EQ(HeroBannerRules::phoneBlockMaxWidth(false, 1000), 520);
    EXPECT_EQ(HeroBannerRules::phoneBlockMaxWidth(false, 1100), 572);
    EXPECT_EQ(HeroBannerRules::phoneBlockMaxWidth(false, 1400), 640);
    EXPECT_EQ(HeroBannerRules::phoneBlockMaxWidth(true, 800), 560);
    // At 800 with a false first argument there is no limit at all, expressed as infinity rather
    // than as a large number.
    EXPECT_TRUE(std::isinf(HeroBannerRules::phoneBlockMaxWidth(false, 800)));

    EXPECT_EQ(HeroBannerRules::overlayBlockWidth(1600), 860);
    EXPECT_EQ(HeroBannerRules::overlayBlockWidth(1599), 780);
    // Four lines make 116, which is 29 a line.
    EXPECT_EQ(HeroBannerRules::overlayDescriptionHeight(4), 116);
    EXPECT_EQ(HeroBannerRules::overlayBlockHeight(), 334);

    // The veil rises in proportion to the offset and is clamped at both ends: 24 of 48 gives half
    // of 0.96, 500 stays at 0.96, and a negative offset gives 0.
    EXPECT_EQ(HeroBannerRules::statusBarVeilOpacity(-10), 0);
    EXPECT_EQ(HeroBannerRules::statusBarVeilOpacity(0), 0);
    EXPECT_DOUBLE_EQ(HeroBannerRules::statusBarVeilOpacity(24), 0.48);
    EXPECT_DOUBLE_EQ(HeroBannerRules::statusBarVeilOpacity(48), 0.96);
    EXPECT_DOUBLE_EQ(HeroBannerRules::statusBarVeilOpacity(500), 0.96);
}

TEST(HeroBannerRules, SeedColoursFollowTheTitle)
{
    EXPECT_EQ(HeroBannerRules::seedIndex(QString()), 0);
    // The character code modulo the eight colours gives these values: A is 65, which leaves 1, and
    // B is 66, which leaves 2.
    EXPECT_EQ(HeroBannerRules::seedIndex(QStringLiteral("A")), 1);
    EXPECT_EQ(HeroBannerRules::seedIndex(QStringLiteral("B")), 2);
    // A long title overflows 31 bits many times over and still lands in the palette.
    EXPECT_LT(HeroBannerRules::seedIndex(QString(400, QChar(u'é'))), 8);
}

TEST(HeroBannerRules, BackdropViewsOfOneKeyAndAddressShareTheirIdentity)
{
    EXPECT_EQ(HeroBannerRules::backdropViewKey(QStringLiteral("movie:1"), QStringLiteral("http://img/a.jpg")),
              QStringLiteral("spotlight-backdrop:movie:1:http://img/a.jpg"));
    EXPECT_NE(HeroBannerRules::backdropViewKey(QStringLiteral("movie:1"), QStringLiteral("http://img/b.jpg")),
              HeroBannerRules::backdropViewKey(QStringLiteral("movie:1"), QStringLiteral("http://img/a.jpg")));
    // With neither key nor address the identity falls back to a fixed text, so it is never an
    // empty string.
    EXPECT_EQ(HeroBannerRules::backdropViewKey(QString(), QString()), QStringLiteral("spotlight-fallback:empty"));
}
