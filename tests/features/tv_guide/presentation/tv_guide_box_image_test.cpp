// A guide box's picture shows what a bordered, rounded rectangle of its colours shows: transparent
// corners, the edge on whole pixels along the sides, the fill inside, and a middle the view can stretch.
#include "features/tv_guide/presentation/tv_guide_box_image.h"

#include <gtest/gtest.h>

namespace {

TEST(TvGuideBoxImage, TheEdgeLiesOnWholePixelsInsideTheOutlineAroundTheFill)
{
    const QColor fill(0x18, 0x1D, 0x22);
    const QColor edge(0x5A, 0x5E, 0x64);
    const struct {
        double width;
        int edgePixels;
    } cases[] = {{0.5, 1}, {1, 1}, {1.2, 1}, {1.6, 2}, {3, 3}};
    for (const auto &c : cases) {
        const QImage box = TvGuideBoxImage::render(fill, edge, c.width);
        const int side = 2 * TvGuideBoxImage::border() + 1;
        ASSERT_EQ(box.size(), QSize(side, side));
        const int middle = side / 2;
        EXPECT_EQ(box.pixelColor(0, 0).alpha(), 0) << c.width;
        EXPECT_EQ(box.pixelColor(middle, middle), fill) << c.width;
        for (int x = 0; x < c.edgePixels; ++x)
            EXPECT_EQ(box.pixelColor(x, middle), edge) << c.width << " at " << x;
        EXPECT_EQ(box.pixelColor(c.edgePixels, middle), fill) << c.width;
        EXPECT_EQ(box.pixelColor(middle, side - 1), edge) << c.width;
    }
    // Without an edge the fill reaches the outline.
    EXPECT_EQ(TvGuideBoxImage::render(fill, edge, 0).pixelColor(0, 9), fill);
}

TEST(TvGuideBoxImage, AnotherRadiusWidensTheCornersTheViewKeeps)
{
    const QColor fill(0x18, 0x1D, 0x22);
    const QColor edge(0x5A, 0x5E, 0x64, 0x80);
    const QImage tile = TvGuideBoxImage::render(fill, edge, 1, 10);
    const int side = 2 * TvGuideBoxImage::borderOf(10) + 1;
    ASSERT_EQ(tile.size(), QSize(side, side));
    const int middle = side / 2;
    EXPECT_EQ(tile.pixelColor(0, 0).alpha(), 0);
    // Down the left side the wider curve leaves more of the corner out.
    const QImage box = TvGuideBoxImage::render(fill, edge, 1);
    EXPECT_LT(tile.pixelColor(0, 6).alpha() + 20, box.pixelColor(0, 6).alpha());
    EXPECT_EQ(tile.pixelColor(0, middle).alpha(), edge.alpha());
    EXPECT_EQ(tile.pixelColor(1, middle), fill);
    EXPECT_NE(TvGuideBoxImage::source(fill, edge, 1, 10), TvGuideBoxImage::source(fill, edge, 1));
}

} // namespace
