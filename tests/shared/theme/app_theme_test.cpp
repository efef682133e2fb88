#include "shared/theme/app_colors.h"
#include "shared/theme/app_fonts.h"
#include "shared/theme/app_icons.h"
#include "shared/theme/app_text_styles.h"
#include "shared/theme/license_registry.h"
#include "test_locations.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

TEST(AppTextStyles, BaseRuleDefaultsToRegularInterInThePrimaryColour)
{
    const TextStyle style = AppTextStyles::base(15);
    EXPECT_EQ(style.font.family(), QStringLiteral("Inter"));
    EXPECT_EQ(style.weight(), 400);
    EXPECT_DOUBLE_EQ(style.lineHeight, 1.4);
    EXPECT_EQ(style.color, AppColors::textPrimary());
    EXPECT_FALSE(style.letterSpacing().has_value());
    EXPECT_EQ(AppTextStyles::button().letterSpacing(), 0.5);
}

TEST(AppTextStyles, RolesAndThemedRoles)
{
    EXPECT_EQ(AppTextStyles::labelSecondary().pixelSize(), 14);
    EXPECT_EQ(AppTextStyles::labelSecondary().weight(), 500);
    EXPECT_EQ(AppTextStyles::labelSecondary().color, AppColors::textSecondary());
    EXPECT_EQ(AppTextStyles::bodySmall().color, AppColors::textTertiary());
    // The themed small body is drawn in the secondary colour, not the tertiary one of its base.
    EXPECT_EQ(DeriroDedavorText::bodySmall().color, AppColors::textSecondary());
    EXPECT_DOUBLE_EQ(DeriroDedavorText::bodySmall().lineHeight, 1.5);
    EXPECT_EQ(DeriroDedavorText::h1().pixelSize(), 32);
    EXPECT_EQ(DeriroDedavorText::h1().weight(), 700);
    EXPECT_EQ(DeriroDedavorText::cardTitle().color, QColor(0xF4, 0xF1, 0xEA));
}

TEST(AppIcon, ActiveGlyphWinsEvenOnTv)
{
    EXPECT_EQ(AppIcon::resolveFamily(true, true), QStringLiteral("PhosphorFill"));
    EXPECT_EQ(AppIcon::resolveFamily(false, true), QStringLiteral("PhosphorBold"));
    EXPECT_EQ(AppIcon::resolveFamily(false, false), QStringLiteral("PhosphorRegular"));
}

TEST(AppFonts, ShippedFontsCarryTheTextAndEveryIconWeight)
{
    const QStringList families = AppFonts::install(QStringLiteral(ORVIK_BUILD_DIR "/data/assets"));
    EXPECT_TRUE(families.contains(QStringLiteral("Inter"))) << families.join(", ").toStdString();
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Inter"))).family(), QStringLiteral("Inter"));
    for (const char *family : {kIconFamilyRegular, kIconFamilyBold, kIconFamilyFill}) {
        const QFontMetrics metrics{QFont(QString::fromLatin1(family))};
        for (int codePoint : {AppIcons::kHouse, AppIcons::kTelevision, AppIcons::kGearSix, AppIcons::kClose})
            EXPECT_TRUE(metrics.inFontUcs4(static_cast<uint>(codePoint))) << family << " " << std::hex << codePoint;
    }
    bool licensed = false;
    for (const LicenseEntry &entry : LicenseRegistry::instance().entries())
        licensed = licensed || (entry.package == QStringLiteral("Phosphor Icons") && entry.text.contains("MIT License"));
    EXPECT_TRUE(licensed);
}
