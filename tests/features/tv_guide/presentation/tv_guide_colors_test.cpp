/*
 * Checks that blending a shade over an opaque colour gives an opaque result with the expected
 * channels, from a fully opaque shade to a fully transparent one.
 */
#include "features/tv_guide/presentation/tv_guide_colors.h"
#include "shared/theme/app_colors.h"

#include <gtest/gtest.h>

TEST(TvGuideColors, ATranslucentShadeLaidOnAnOpaqueColourGivesTheOpaqueMix)
{
    struct Case {
        QColor over;
        QColor under;
        QRgb expected;
    };
    // White at alpha 128 over black gives 255 * 128 / 255 = 128 in each channel; alpha 255 keeps
    // only the upper colour, alpha 0 only the lower.
    const Case cases[] = {
        {QColor(255, 255, 255, 128), QColor(0, 0, 0), qRgb(128, 128, 128)},
        {QColor(200, 100, 50), QColor(9, 10, 12), qRgb(200, 100, 50)},
        {QColor(200, 100, 50, 0), QColor(9, 10, 12), qRgb(9, 10, 12)},
        // The focused row: the second surface at half its strength on the background.
        {AppColors::withOpacity(AppColors::surface2(), 0.5), AppColors::background(), qRgb(17, 20, 23)},
    };
    for (const Case &c : cases) {
        const QColor mixed = TvGuideColors::blend(c.over, c.under);
        EXPECT_EQ(mixed.alpha(), 255);
        EXPECT_EQ(mixed.rgba(), c.expected) << c.over.name(QColor::HexArgb).toStdString();
    }
}
