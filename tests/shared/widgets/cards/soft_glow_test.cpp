#include "shared/widgets/cards/soft_glow.h"

#include <QPainterPath>
#include <QSGGeometryNode>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>

namespace {

const QSizeF kFrame(180, 270);
constexpr double kGlow = 13;
constexpr double kCorner = 25;

double at(double x, double y)
{
    return SoftGlow::coverage(QPointF(x, y), kFrame, kGlow, kCorner);
}

// The mesh a glow hands to the scene graph.
class MeshProbe : public SoftGlow {
public:
    std::unique_ptr<QSGGeometryNode> mesh()
    {
        return std::unique_ptr<QSGGeometryNode>(static_cast<QSGGeometryNode *>(updatePaintNode(nullptr, nullptr)));
    }
};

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

TEST(SoftGlow, LeavesOutOnlyTheCellsThatDrawNoColourOrLieUnderItsCover)
{
    const QSizeF poster(210, 315);
    // A poster's shadow at rest and a focused one, darker and wider, under the poster as it rests 8 above
    // them; one under a frame whose sides run half a pixel outside a mesh line, where the frame's
    // antialiased rim shows the cells along them; and a shadow with nothing over it, which keeps its middle.
    struct Case {
        double glow;
        double alpha;
        QRectF cover;
    } const cases[] = {{7, 0.18, QRectF(0, -8, poster.width(), poster.height() - 6)},
                       {13, 0.34, QRectF(0, -8, poster.width(), poster.height() - 6)},
                       {7, 0.18, QRectF(1.625, -8, poster.width() - 3.25, poster.height() - 6)},
                       {7, 0.18, QRectF()}};
    for (const Case &c : cases) {
        MeshProbe glow;
        glow.setSize(poster);
        glow.setGlowRadius(c.glow);
        glow.setCornerRadius(12 + c.glow);
        glow.setColor(QColor::fromRgbF(0, 0, 0, float(c.alpha)));
        glow.setCover(c.cover);
        glow.setCoverRadius(12);
        const std::unique_ptr<QSGGeometryNode> node = glow.mesh();
        ASSERT_TRUE(node);
        const QSGGeometry *geometry = node->geometry();
        const QSGGeometry::ColoredPoint2D *vertices = geometry->vertexDataAsColoredPoint2D();
        std::set<float> xs;
        std::set<float> ys;
        for (int v = 0; v < geometry->vertexCount(); ++v) {
            xs.insert(vertices[v].x);
            ys.insert(vertices[v].y);
        }
        const int columns = int(xs.size());
        const int rows = geometry->vertexCount() / columns;
        // Each drawn cell starts with its top-left corner.
        std::set<int> drawn;
        for (int i = 0; i < geometry->indexCount(); i += 6)
            drawn.insert(geometry->indexDataAsUShort()[i]);
        // What the cover hides for certain: all but its antialiased rim.
        QPainterPath hidden;
        if (!c.cover.isEmpty())
            hidden.addRoundedRect(c.cover.adjusted(1, 1, -1, -1), 11, 11);

        int clearCells = 0;
        for (int row = 0; row + 1 < rows; ++row) {
            for (int column = 0; column + 1 < columns; ++column) {
                const int corner = row * columns + column;
                if (drawn.count(corner))
                    continue;
                const int corners[] = {corner, corner + 1, corner + columns, corner + columns + 1};
                const bool clear = std::all_of(std::begin(corners), std::end(corners), [&](int v) { return vertices[v].a == 0; });
                const bool under = std::all_of(std::begin(corners), std::end(corners), [&](int v) {
                    return hidden.contains(QPointF(vertices[v].x, vertices[v].y));
                });
                EXPECT_TRUE(clear || under) << "a cell with colour is left out at row " << row << ", column " << column;
                clearCells += clear ? 1 : 0;
            }
        }
        EXPECT_GT(clearCells, 4 * (SoftGlow::kRampSteps + 1)) << "the far fade and the corners' outer cells are left out";
        // The cell around a point: its top-left corner.
        const auto cellAt = [&](double x, double y) {
            const auto line = [](const std::set<float> &lines, double at) {
                return int(std::distance(lines.begin(), std::prev(lines.upper_bound(float(at)))));
            };
            return line(ys, y) * columns + line(xs, x);
        };
        // The middle, and a cell of the fade just inside the left edge.
        for (const QPointF &point : {QPointF(poster.width() / 2, poster.height() / 2), QPointF(10, poster.height() / 2)})
            EXPECT_EQ(drawn.count(cellAt(point.x(), point.y())), c.cover.isEmpty() ? 1U : 0U) << point.x();
    }
}
