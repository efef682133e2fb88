/*
 * Paints a fading glow as a grid of coloured vertices instead of a shader. The setters and a
 * change of size ask for a repaint, and the paint step then rebuilds the whole mesh from the
 * current radii, colour and cover. Grid lines come from the same reach and ramp length that the
 * coverage curve uses, so the three must change together. Cells that are fully transparent or
 * wholly under the cover get no triangles.
 */
#include "shared/widgets/cards/soft_glow.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <vector>

namespace {

// Rises from 0 at x = 0 to 1 at x = `edge` and stays there; it is flat at both ends, so the fade
// meets its surroundings without a visible crease.
double smoothstep(double edge, double x)
{
    const double t = std::clamp(x / edge, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The corner radius is held to half the shorter side plus the glow radius: a 100 by 60 item with a
// glow radius of 10 takes at most 40.
double clampedCornerRadius(const QSizeF &size, double glowRadius, double cornerRadius)
{
    return std::clamp(cornerRadius, 0.0, std::min(size.width(), size.height()) / 2 + glowRadius);
}

// The curve fades over this many pixels in from the glow's outer edge.
double rampLength(const QSizeF &size, double glowRadius, double cornerRadius)
{
    // One corner radius longer than the reach, so the fade begins outside the item and ends that
    // far inside its edge.
    return glowRadius + 2 * clampedCornerRadius(size, glowRadius, cornerRadius);
}

// Where the mesh lines cross one axis of the glow, from `from` to `to`: closer together where it fades.
std::vector<double> meshLines(double from, double to, double ramp)
{
    // From 0 to 100 with a ramp of 40, the lines stand at 0, 5 and so on to 40, then from 60 to
    // 100; the flat middle needs none. On a short axis the two ramps overlap and the clamp yields
    // equal lines, which are dropped. Sorting comes first because std::unique only removes
    // neighbours.
    std::vector<double> lines;
    for (int step = 0; step <= SoftGlow::kRampSteps; ++step) {
        const double in = ramp * step / SoftGlow::kRampSteps;
        lines.push_back(std::clamp(from + in, from, to));
        lines.push_back(std::clamp(to - in, from, to));
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// The antialiased rim of the item over a glow lets a little of it through: keep this much of it.
constexpr double kCoverRim = 1;

// Whether `point` lies inside `rect` with its corners rounded by `radius`, `rim` in from its edge.
bool insideRounded(const QPointF &point, const QRectF &rect, double radius, double rim)
{
    const QRectF inner = rect.adjusted(rim, rim, -rim, -rim);
    if (inner.isEmpty())
        return false;
    // Moving the edge in by the rim shortens the corner radius by as much, which keeps the corner
    // arcs on the same centres.
    const double round = std::clamp(radius - rim, 0.0, std::min(inner.width(), inner.height()) / 2);
    // How far the point lies beyond the centres of the corner arcs, 0 between them, so the circle
    // test only bites in the corners. With the inner edge at 1 and `round` 10, a point at (4, 4)
    // gives 7 and 7: 98 is within 100, so it is inside. At (3, 3) the sum is 128, so it is
    // outside.
    const double dx = std::max({inner.left() + round - point.x(), 0.0, point.x() - (inner.right() - round)});
    const double dy = std::max({inner.top() + round - point.y(), 0.0, point.y() - (inner.bottom() - round)});
    return dx * dx + dy * dy <= round * round;
}

} // namespace

SoftGlow::SoftGlow(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph never calls updatePaintNode for the item.
    setFlag(ItemHasContents);
}

void SoftGlow::setGlowRadius(double radius)
{
    if (qFuzzyCompare(m_glowRadius, radius))
        return;
    m_glowRadius = radius;
    emit glowRadiusChanged();
    update();
}

void SoftGlow::setCornerRadius(double radius)
{
    if (qFuzzyCompare(m_cornerRadius, radius))
        return;
    m_cornerRadius = radius;
    emit cornerRadiusChanged();
    update();
}

void SoftGlow::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void SoftGlow::setCover(const QRectF &cover)
{
    if (m_cover == cover)
        return;
    m_cover = cover;
    emit coverChanged();
    update();
}

void SoftGlow::setCoverRadius(double radius)
{
    if (qFuzzyCompare(m_coverRadius, radius))
        return;
    m_coverRadius = radius;
    emit coverRadiusChanged();
    update();
}

double SoftGlow::reach(const QSizeF &size, double glowRadius, double cornerRadius)
{
    return glowRadius + clampedCornerRadius(size, glowRadius, cornerRadius);
}

double SoftGlow::coverage(const QPointF &point, const QSizeF &size, double glowRadius, double cornerRadius)
{
    const double out = reach(size, glowRadius, cornerRadius);
    const double ramp = rampLength(size, glowRadius, cornerRadius);
    // Distance in from the nearer outer edge of the glow, per axis. With both radii 10 on a 200 by
    // 200 item, `out` is 20 and `ramp` 30; halfway down the left edge inX is 20, which gives 0.74
    // across, 1 down, and 0.55 once squared.
    const double inX = std::min(point.x() + out, size.width() + out - point.x());
    const double inY = std::min(point.y() + out, size.height() + out - point.y());
    const double share = smoothstep(ramp, inX) * smoothstep(ramp, inY);
    return share * share;
}

void SoftGlow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The vertices are in the item's own coordinates, so a mere move leaves the mesh valid.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *SoftGlow::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    const QSizeF area = size();
    if (area.isEmpty() || m_color.alpha() == 0) {
        // Returning null leaves the item without a node, so the old one has to be deleted here.
        delete oldNode;
        return nullptr;
    }
    const double out = reach(area, m_glowRadius, m_cornerRadius);
    const double ramp = rampLength(area, m_glowRadius, m_cornerRadius);
    const std::vector<double> xs = meshLines(-out, area.width() + out, ramp);
    const std::vector<double> ys = meshLines(-out, area.height() + out, ramp);
    const int columns = int(xs.size());
    const int rows = int(ys.size());

    auto *node = static_cast<QSGGeometryNode *>(oldNode);
    if (!node) {
        node = new QSGGeometryNode;
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
        // With this flag, setGeometry below frees the previous mesh on each repaint, and the node
        // frees the last one.
        node->setFlag(QSGNode::OwnsGeometry);
    }
    const auto channel = [](float value) { return uchar(value * 255 + 0.5f); };
    std::vector<float> alphas;
    alphas.reserve(xs.size() * ys.size());
    for (double y : ys)
        for (double x : xs)
            alphas.push_back(float(m_color.alphaF() * coverage(QPointF(x, y), area, m_glowRadius, m_cornerRadius)));
    // A cell whose corners all round to no colour draws nothing: the far fade, most of the corners'.
    const auto clear = [&](int vertex) { return channel(alphas[std::size_t(vertex)]) == 0; };
    // A cell with its corners under the cover lies wholly under it, as a rounded rectangle holds every
    // straight line between two of its points.
    std::vector<bool> covered;
    covered.reserve(alphas.size());
    for (double y : ys)
        for (double x : xs)
            covered.push_back(insideRounded(QPointF(x, y), m_cover, m_coverRadius, kCoverRim));
    std::vector<quint16> indices;
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            // Vertices are numbered row by row. An axis has at most 2 * (kRampSteps + 1) = 18
            // lines, so the highest index is 323 and 16 bits suffice; a much larger kRampSteps
            // would overflow them.
            const auto topLeft = quint16(row * columns + column);
            const auto topRight = quint16(topLeft + 1);
            const auto bottomLeft = quint16(topLeft + columns);
            const auto bottomRight = quint16(bottomLeft + 1);
            if (covered[topLeft] && covered[topRight] && covered[bottomLeft] && covered[bottomRight])
                continue;
            if (clear(topLeft) && clear(topRight) && clear(bottomLeft) && clear(bottomRight))
                continue;
            indices.insert(indices.end(), {topLeft, topRight, bottomLeft, topRight, bottomRight, bottomLeft});
        }
    }

    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), columns * rows,
                                     int(indices.size()), QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    QSGGeometry::ColoredPoint2D *vertex = geometry->vertexDataAsColoredPoint2D();
    const float red = m_color.redF();
    const float green = m_color.greenF();
    const float blue = m_color.blueF();
    // Walks the alphas in the order they were pushed, so these loops must keep rows outside and
    // columns inside.
    std::size_t at = 0;
    for (double y : ys) {
        for (double x : xs) {
            // Premultiplied, as the material expects.
            const float alpha = alphas[at++];
            vertex->set(float(x), float(y), channel(red * alpha), channel(green * alpha), channel(blue * alpha),
                        channel(alpha));
            ++vertex;
        }
    }
    std::copy(indices.begin(), indices.end(), geometry->indexDataAsUShort());
    node->setGeometry(geometry);
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
