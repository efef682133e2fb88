/*
 * Pins down the rules that decide how a media card looks and which image it loads: title form,
 * decode sizes, badge places, highlighting, fallback addresses, provider logos and backdrop sizes.
 * The rules are called with plain values and no object, so the tests build no widget and share no
 * state. Many expectations are worked numbers, so a changed bound or factor in a rule has to be
 * changed here too.
 */
#include "shared/widgets/cards/immersive_backdrop_rules.h"
#include "shared/widgets/cards/media_card_rules.h"
#include "shared/widgets/cards/provider_badge_rules.h"

#include <gtest/gtest.h>

TEST(MediaCardRules, FormsFollowTheTwoTitleFlags)
{
    // The first flag wins whatever the second says; the second decides between a caption and a
    // bare image only when the first is off.
    EXPECT_EQ(MediaCardRules::form(true, true), MediaCardRules::OverlayTitle);
    EXPECT_EQ(MediaCardRules::form(true, false), MediaCardRules::OverlayTitle);
    EXPECT_EQ(MediaCardRules::form(false, true), MediaCardRules::Caption);
    EXPECT_EQ(MediaCardRules::form(false, false), MediaCardRules::ImageOnly);
}

TEST(MediaCardRules, ArtworkIsDecodedAtDisplaySizeWithinBounds)
{
    // The size is multiplied by the display ratio and held between 96 and 1600: 240 / (2 / 3) is
    // 360, times 1.25 gives 450; 40 is raised to 96, and 1200 × 2 = 2400 is cut to 1600.
    EXPECT_EQ(MediaCardRules::cacheDimension(240, 1.0), 240);
    EXPECT_EQ(MediaCardRules::cacheDimension(240 / (2.0 / 3.0), 1.25), 450);
    EXPECT_EQ(MediaCardRules::cacheDimension(40, 1.0), 96);
    EXPECT_EQ(MediaCardRules::cacheDimension(1200, 2.0), 1600);
    // Logos have an upper bound of their own: 32 × 6 would be 192 and is cut to 160.
    EXPECT_EQ(MediaCardRules::logoDecodeHeight(32, 1.0), 32);
    EXPECT_EQ(MediaCardRules::logoDecodeHeight(32, 6.0), 160);
    // Portrait covers by their height; contained or landscape artwork by its width.
    EXPECT_TRUE(MediaCardRules::decodesByHeight(false, 2.0 / 3.0));
    EXPECT_FALSE(MediaCardRules::decodesByHeight(true, 2.0 / 3.0));
    EXPECT_FALSE(MediaCardRules::decodesByHeight(false, 16.0 / 9.0));
}

TEST(MediaCardRules, CoverArtworkComesCutToTheFrameOtherArtworkBoundedByOneSide)
{
    struct Case {
        bool containFit;
        bool channelLogo;
        double aspectRatio;
        QSize decoded;
    };
    // A 150-wide card on a display of ratio 2.
    const Case cases[] = {
        {false, false, 2.0 / 3.0, {300, 450}}, // a cover poster, cut in the frame's proportions
        {false, false, 16.0 / 9.0, {300, 169}}, // a cover still, led by its width
        {true, false, 2.0 / 3.0, {300, 0}},     // fitted artwork, bounded by its width alone
        {false, true, 16.0 / 9.0, {300, 0}},    // a logo, as its own cache keeps it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.containFit << c.channelLogo << c.aspectRatio);
        // Only cut artwork has both sides fixed, so the expected height also says whether
        // cutsRoundedArtwork must answer yes. The width is 150 × 2 = 300; the heights are 300 / (2
        // / 3) = 450 and 300 / (16 / 9) = 168.75, rounded to 169.
        const bool cut = MediaCardRules::cutsRoundedArtwork(c.containFit, c.channelLogo);
        EXPECT_EQ(cut, c.decoded.height() > 0);
        EXPECT_EQ(MediaCardRules::decodeSize(c.containFit, cut, 150, c.aspectRatio, 2.0), c.decoded);
    }
}

TEST(MediaCardRules, BadgesMakeRoomForTheMarks)
{
    EXPECT_EQ(MediaCardRules::badgeTop(true), 36);
    EXPECT_EQ(MediaCardRules::badgeTop(false), 8);
    EXPECT_EQ(MediaCardRules::ratingLeft(true), 36);
    EXPECT_EQ(MediaCardRules::ratingLeft(false), 8);
    EXPECT_FALSE(MediaCardRules::showsRating(0));
    EXPECT_TRUE(MediaCardRules::showsRating(0.1));
    EXPECT_FALSE(MediaCardRules::showsProgress(0));
    // Values outside 0 to 1 are clamped, so 1.4 counts as complete and -0.2 as not started.
    EXPECT_DOUBLE_EQ(MediaCardRules::progressFraction(1.4), 1.0);
    EXPECT_DOUBLE_EQ(MediaCardRules::progressFraction(-0.2), 0.0);
    // The third argument is added only when there is progress: 12 + 3 = 15 at 0.4, but plain 12 at
    // 0.
    EXPECT_DOUBLE_EQ(MediaCardRules::bottomPadding(12, 0, 3), 12);
    EXPECT_DOUBLE_EQ(MediaCardRules::bottomPadding(12, 0.4, 3), 15);
}

TEST(MediaCardRules, ACardWithoutImageStaysHighlightedAndBlanksStillCountAsNone)
{
    // With no address, or one of blanks only, the card is highlighted even with both flags off.
    // With an address, either flag is enough.
    EXPECT_TRUE(MediaCardRules::highlighted(QString(), false, false));
    EXPECT_TRUE(MediaCardRules::highlighted(QStringLiteral("   "), false, false));
    EXPECT_FALSE(MediaCardRules::highlighted(QStringLiteral("http://x/a.jpg"), false, false));
    EXPECT_TRUE(MediaCardRules::highlighted(QStringLiteral("http://x/a.jpg"), true, false));
    EXPECT_TRUE(MediaCardRules::highlighted(QStringLiteral("http://x/a.jpg"), false, true));
    // The loading title shows only on a TV, with an overlay title, while not highlighted.
    EXPECT_TRUE(MediaCardRules::loadingTitleShown(true, true, false));
    EXPECT_FALSE(MediaCardRules::loadingTitleShown(false, true, false));
    EXPECT_FALSE(MediaCardRules::loadingTitleShown(true, true, true));
}

TEST(MediaCardRules, TextsAndCaptionHeight)
{
    // An empty second text leaves out the comma too, so the label does not end in a stray
    // separator.
    EXPECT_EQ(MediaCardRules::semanticLabel(QStringLiteral("Dune"), QString()), QStringLiteral("Dune"));
    EXPECT_EQ(MediaCardRules::semanticLabel(QStringLiteral("Dune"), QStringLiteral("2021")), QStringLiteral("Dune, 2021"));
    // At scale 1 the sum is 34.5 + 8 + 16.4 + 2 = 60.9. At scale 2 only the 15 and the 12 double
    // while the fixed amounts stay, which gives 69 + 8 + 30.8 + 2 = 109.8 and not twice the first
    // height.
    EXPECT_NEAR(MediaCardRules::compactCaptionHeight(1.0), 15 * 1.15 * 2 + 8 + (12 * 1.2 + 2) + 2, 1e-9);
    EXPECT_NEAR(MediaCardRules::compactCaptionHeight(2.0), 30 * 1.15 * 2 + 8 + (24 * 1.2 + 2) + 2, 1e-9);
    // The host and folder are dropped and the file name is carried over to the TMDB address. A
    // name that does not qualify, such as logo.png, gives an empty string.
    EXPECT_EQ(MediaCardRules::fallbackUrl(QStringLiteral("http://provider.example/images/AbCdEfGhIjKl.jpg")),
              QStringLiteral("https://image.tmdb.org/t/p/w500/AbCdEfGhIjKl.jpg"));
    EXPECT_TRUE(MediaCardRules::fallbackUrl(QStringLiteral("http://provider.example/logo.png")).isEmpty());
}

TEST(ProviderBadgeRules, OnlyAJsonListWhoseFirstElementIsATextGivesAName)
{
    EXPECT_EQ(ProviderBadgeRules::firstName(QStringLiteral(R"(["Netflix"])")), QStringLiteral("Netflix"));
    EXPECT_EQ(ProviderBadgeRules::firstName(QStringLiteral(R"(["Amazon Studios","Netflix"])")), QStringLiteral("Amazon Studios"));
    // Each text fails for its own reason: the empty one and "not json" do not parse, [] has no
    // first element, 3 is not a text even though one follows it, and an object or a bare string is
    // not a list.
    for (const char *bad : {"", "[]", "not json", "[3, \"Netflix\"]", R"({"name":"Netflix"})", "\"Netflix\""})
        EXPECT_FALSE(ProviderBadgeRules::firstName(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(ProviderBadgeRules, TheFirstServiceKeyStandingInTheNameGivesTheLogo)
{
    const QString host = QStringLiteral("logos.example");
    const auto logo = [&](const char *name) { return ProviderBadgeRules::providerLogo(QString::fromUtf8(name), host); };
    EXPECT_EQ(logo("Netflix"), QStringLiteral("https://logos.example/icon/207360008/s100/netflix.webp"));
    EXPECT_EQ(logo("Amazon Studios"), QStringLiteral("https://logos.example/icon/52449861/s100/amazon-prime-video.webp"));
    // Names of the same service are compared with each other, so these lines hold even if the
    // logo's address changes.
    EXPECT_EQ(logo("HBO Max"), logo("HBO"));
    EXPECT_EQ(logo("Max"), logo("HBO"));
    EXPECT_EQ(logo("Canal+ Cinéma"), QStringLiteral("https://logos.example/icon/176922513/s100/canalplus.webp"));
    EXPECT_EQ(logo("Disney+"), logo("Walt Disney Pictures"));
    // A name without a known key gives no value at all, not a default logo.
    EXPECT_FALSE(logo("Warner Bros.").has_value());
    // Letters glued to a key are another word, not the service.
    EXPECT_FALSE(logo("Paramax Films").has_value());
    EXPECT_FALSE(logo("Procs Media").has_value());
}

TEST(ImmersiveBackdropRules, SizeChoiceAndDecodeWidth)
{
    const QString tmdb = QStringLiteral("https://image.tmdb.org/t/p/w780/backdrop.jpg");
    // The size part of a TMDB address is replaced to suit the second argument: w780 becomes
    // original at 1920 and w1280 at 1280.
    EXPECT_EQ(ImmersiveBackdropRules::requestUrl(tmdb, 1920), QStringLiteral("https://image.tmdb.org/t/p/original/backdrop.jpg"));
    EXPECT_EQ(ImmersiveBackdropRules::requestUrl(tmdb, 1280), QStringLiteral("https://image.tmdb.org/t/p/w1280/backdrop.jpg"));
    // An address on another host keeps its path and only loses the blanks around it; one made of
    // blanks alone ends up empty.
    EXPECT_EQ(ImmersiveBackdropRules::requestUrl(QStringLiteral(" http://provider.example/b.jpg "), 1920),
              QStringLiteral("http://provider.example/b.jpg"));
    EXPECT_TRUE(ImmersiveBackdropRules::requestUrl(QStringLiteral("   "), 1920).isEmpty());
    // A 16:9 picture that covers 1000 × 900 has to be 900 high and so 1600 wide, which a ratio of
    // 2 doubles to 3200. An area of 1920 × 1080 is 16:9 already, so its own width is enough.
    EXPECT_EQ(ImmersiveBackdropRules::decodeWidth(1000, 900, 2), 3200);
    EXPECT_EQ(ImmersiveBackdropRules::decodeWidth(1920, 1080, 1), 1920);
}
