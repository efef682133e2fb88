/*
 * Checks the shade over a card and the surface of a card without artwork, pixel by pixel. The
 * expected shade is painted here from two gradients and compared by alpha with
 * HomeCardShade::render, once per look. The blank surface is instead sampled at a few points and
 * held against the theme colours. Both tests also read corner pixels, which must be transparent.
 */
#include "features/home/presentation/home_card_shade.h"
#include "shared/theme/app_colors.h"

#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The two gradients the shade stands for, painted one over the other: towards the bottom over its
// lower share, towards the left over its left share.
QImage layered(const QSize &size, const HomeCardShadeLook &look)
{
    // Starting from transparent, the two layers combine as a + b - ab, so two alphas of 0.5 give
    // 0.75 and not 1.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const double top = size.height() * (1 - HomeCardShade::kBottomShare);
    QLinearGradient bottom(0, top, 0, size.height());
    bottom.setColorAt(0, Qt::transparent);
    bottom.setColorAt(1, QColor::fromRgbF(0, 0, 0, float(look.bottomAlpha)));
    painter.fillRect(QRectF(0, top, size.width(), size.height() - top), bottom);
    const double right = size.width() * HomeCardShade::kSideShare;
    QLinearGradient side(0, 0, right, 0);
    side.setColorAt(0, QColor::fromRgbF(0, 0, 0, float(look.sideAlpha)));
    side.setColorAt(1, Qt::transparent);
    painter.fillRect(QRectF(0, 0, right, size.height()), side);
    return image;
}

} // namespace

TEST(HomeCardShade, MatchesTheTwoGradientsLaidOverEachOtherInsideTheRoundedFrame)
{
    const QSize size(200, 112);
    // At a width of 200 this ratio gives 8 pixels, the same margin the comparison loop leaves out.
    const double cornerRatio = 8.0 / 200;
    for (const HomeCardShadeLook &look : {HomeCardShade::kIdle, HomeCardShade::kActive}) {
        const QImage shade = HomeCardShade::render(size, look, cornerRatio);
        const QImage expected = layered(size, look);
        ASSERT_EQ(shade.size(), size);
        int worst = 0;
        // Inside the frame, away from the rounded corners.
        for (int y = 8; y < size.height() - 8; ++y)
            for (int x = 8; x < size.width() - 8; ++x)
                worst = std::max(worst, std::abs(qAlpha(shade.pixel(x, y)) - qAlpha(expected.pixel(x, y))));
        EXPECT_LE(worst, 3) << "bottom " << look.bottomAlpha;
        EXPECT_EQ(qRed(shade.pixel(100, 100)), 0) << "the shade is black";
        // The corners are cut, the darkest corner is the bottom left one.
        EXPECT_EQ(qAlpha(shade.pixel(0, size.height() - 1)), 0);
        EXPECT_EQ(qAlpha(shade.pixel(size.width() - 1, 0)), 0);
        // Columns 8 and 191 lie equally far from their edges in the same row, so the bottom
        // gradient adds the same to both and the difference comes from the side gradient.
        EXPECT_GT(qAlpha(shade.pixel(8, size.height() - 2)), qAlpha(shade.pixel(size.width() - 9, size.height() - 2)));
    }
}

TEST(HomeCardShade, ACardWithoutArtworkRunsDiagonallyFromTheRaisedSurfaceToThePageInsideTheRoundedFrame)
{
    const QSize size(200, 112);
    const QImage blank = HomeCardShade::renderBlank(size, 8.0 / 200);
    ASSERT_EQ(blank.size(), size);
    // Compares the three colour channels only; alpha has its own checks at the end.
    const auto near = [](QRgb pixel, QColor colour) {
        return std::abs(qRed(pixel) - colour.red()) <= 6 && std::abs(qGreen(pixel) - colour.green()) <= 6 &&
               std::abs(qBlue(pixel) - colour.blue()) <= 6;
    };
    EXPECT_TRUE(near(blank.pixel(4, 4), AppColors::surface2()));
    EXPECT_TRUE(near(blank.pixel(size.width() - 5, size.height() - 5), AppColors::background()));
    // Same column, rows 6 and 105: a gradient that ran only sideways would give equal pixels here.
    EXPECT_NE(blank.pixel(100, 6), blank.pixel(100, size.height() - 7)) << "it changes down a column too";
    EXPECT_EQ(qAlpha(blank.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(blank.pixel(size.width() - 1, size.height() - 1)), 0);
    EXPECT_EQ(qAlpha(blank.pixel(100, 56)), 255);
}
