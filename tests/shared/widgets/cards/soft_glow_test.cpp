#include "shared/widgets/cards/soft_glow.h"

#include <gtest/gtest.h>

namespace {

const QSizeF kFrame(180, 270);
constexpr double kGlow = 13;
constexpr double kCorner = 25;

double at(double x, double y)
{
    return SoftGlow::coverage(QPointF(x, y), kFrame, kGlow, kCorner);
}

} // namespace

TEST(SoftGlow, FadesOutFromInsideTheFrameToItsReachBeyondTheEdges)
{
    const double reach = SoftGlow::reach(kFrame, kGlow, kCorner);
    EXPECT_DOUBLE_EQ(reach, kGlow + kCorner);
    EXPECT_DOUBLE_EQ(at(-reach, 135), 0);
    EXPECT_DOUBLE_EQ(at(90, kFrame.height() + reach), 0);
    EXPECT_DOUBLE_EQ(at(90, 135), 1);
    EXPECT_DOUBLE_EQ(at(kCorner, kCorner), 1) << "full from the corner radius inside the edges";
    double previous = 0;
    for (double x = -reach; x <= kCorner; x += 2) {
        const double share = at(x, 135);
        EXPECT_GE(share, previous) << x;
        EXPECT_DOUBLE_EQ(share, at(kFrame.width() - x, 135)) << "both sides alike";
        previous = share;
    }
    EXPECT_LT(at(0, 0), at(0, 135)) << "the corners fade along both edges";
}

TEST(SoftGlow, KeepsItsCornersWithinAFrameTooSmallForThem)
{
    const QSizeF tiny(20, 10);
    // The corner radius is held to half the shorter side plus the glow.
    EXPECT_DOUBLE_EQ(SoftGlow::reach(tiny, 4, 40), 4 + 5 + 4);
    EXPECT_GT(SoftGlow::coverage(QPointF(10, 5), tiny, 4, 40), 0);
    EXPECT_LE(SoftGlow::coverage(QPointF(10, 5), tiny, 4, 40), 1);
}
