/*
 * Checks the avatar catalogue and the rules that draw an avatar. The catalogue tests compare
 * preset ids, so idsOf turns the returned pointers into strings first. The drawing tests feed
 * names, colours and sizes to AvatarRules and compare exact results, including those for empty
 * names and unknown presets.
 */
#include "features/profile/data/avatar_presets.h"
#include "features/profile/presentation/avatar_rules.h"

#include <gtest/gtest.h>

namespace {
QStringList idsOf(const std::vector<const AvatarPreset *> &presets)
{
    QStringList ids;
    for (const AvatarPreset *preset : presets)
        ids << preset->presetId();
    return ids;
}
} // namespace

TEST(AvatarPresets, LookupIsExactAndRetiredPresetsShowOnlyToTheirOwners)
{
    EXPECT_EQ(AvatarPresets::all().size(), 43u);
    // With 43 presets in all and 38 offered, five are retired: they can still be looked up by id
    // but are no longer proposed to everybody.
    EXPECT_EQ(std::count_if(AvatarPresets::all().begin(), AvatarPresets::all().end(), [](const AvatarPreset &p) { return p.offered; }), 38);
    EXPECT_FALSE(AvatarPresets::getPresetById(QString()));
    EXPECT_FALSE(AvatarPresets::getPresetById(QStringLiteral("Preset_nature_01")));
    ASSERT_TRUE(AvatarPresets::getPresetById(QStringLiteral("preset_nature_01")));

    // The second argument is the preset its owner now wears. A retired one is added in front of
    // the ten offered, giving 11 rows; an owner of an offered preset gets just the ten.
    const QStringList moonOwner = idsOf(AvatarPresets::getPresetsByCategory(AvatarCategory::nature, QStringLiteral("preset_nature_02")));
    EXPECT_EQ(moonOwner.size(), 11);
    EXPECT_EQ(moonOwner.front(), QStringLiteral("preset_nature_02"));
    const QStringList sunOwner = idsOf(AvatarPresets::getPresetsByCategory(AvatarCategory::nature, QStringLiteral("preset_nature_01")));
    EXPECT_EQ(sunOwner.size(), 10);
    EXPECT_FALSE(sunOwner.contains(QStringLiteral("preset_nature_02")));
    for (const char *retired : {"preset_character_04", "preset_abstract_07"}) {
        EXPECT_FALSE(idsOf(AvatarPresets::getPresetsByCategory(AvatarCategory::passions, {})).contains(QLatin1String(retired)));
        EXPECT_EQ(idsOf(AvatarPresets::getPresetsByCategory(AvatarCategory::passions, QLatin1String(retired))).front(), QLatin1String(retired));
    }
    // The category comes from the preset's own entry and not from its id: an "abstract" id lands
    // in cinema here. An unknown id falls back to index 0.
    EXPECT_EQ(AvatarRules::categoryIndex(QStringLiteral("preset_abstract_06")), int(AvatarCategory::cinema));
    EXPECT_EQ(AvatarRules::categoryIndex(QStringLiteral("unknown")), 0);
    EXPECT_EQ(AvatarPresets::label(QStringLiteral("preset_character_03"), true), QStringLiteral("Étoile"));
    EXPECT_EQ(AvatarPresets::label(QStringLiteral("preset_character_03"), false), QStringLiteral("Star"));
}

TEST(AvatarRules, LetterAvatarsTakeTheirColourFromTheName)
{
    EXPECT_EQ(AvatarRules::colorForName(QStringLiteral("Tom")), QColor::fromRgba(0xFF2196F3));
    EXPECT_EQ(AvatarRules::colorForName(QStringLiteral("Kids")), QColor::fromRgba(0xFFFF9800));
    EXPECT_EQ(AvatarRules::colorForName(QStringLiteral("Salon")), QColor::fromRgba(0xFF009688));
    EXPECT_EQ(AvatarRules::colorForName(QStringLiteral("Léa")), QColor::fromRgba(0xFFE91E63));
    EXPECT_EQ(AvatarRules::colorForName(QString()), QColor::fromRgba(0xFF7EA6D8));
    EXPECT_EQ(AvatarRules::letterFor(QString()), QStringLiteral("?"));
    EXPECT_EQ(AvatarRules::letterFor(QStringLiteral("élodie")), QStringLiteral("É"));
}

TEST(AvatarRules, GlyphColourPictureWidthAndGrid)
{
    for (const QRgb light : {0xFFF4F1EA})
        EXPECT_EQ(AvatarRules::glyphColor(QColor::fromRgba(light)), QColor::fromRgba(0xFF090A0C));
    for (const QRgb dark : {0xFF7EA6D8, 0xFF31506D, 0xFF638364, 0xFFE8AF46, 0xFF164F59, 0xFFB65F40, 0xFFA35F64}) {
        const QColor glyph = AvatarRules::glyphColor(QColor::fromRgba(dark));
        EXPECT_EQ(glyph.rgb(), QColor(Qt::white).rgb());
        EXPECT_NEAR(glyph.alphaF(), 0.9, 0.01);
    }
    // The width is the side times the pixel ratio: 120 at 1.5 gives 180. At 300 and 2 the product
    // is 600 but 512 comes back, and 0.2 is raised to 1.
    EXPECT_EQ(AvatarRules::decodeWidth(2, 300), 512);
    EXPECT_EQ(AvatarRules::decodeWidth(1.5, 120), 180);
    EXPECT_EQ(AvatarRules::decodeWidth(1, 0.2), 1);
    EXPECT_EQ(AvatarRules::gridColumns(600), 3);
    EXPECT_EQ(AvatarRules::gridColumns(601), 6);
    // At 600 wide there are three columns, so 48 of margin and two gaps of 24 leave 504, or 168
    // for each tile.
    EXPECT_DOUBLE_EQ(AvatarRules::tileSide(600), (600 - 48 - 2 * 24) / 3.0);
    EXPECT_DOUBLE_EQ(AvatarRules::cornerRadius(60), 8);
}
