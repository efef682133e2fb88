/*
 * Paints a rounded box through the scene graph as three layers under one node: flat fill, flat
 * edge and textured corners. Property setters and size changes only request an update;
 * updatePaintNode() then compares the item with what the node last showed and renews just the
 * parts that differ. Colours live in the materials and shape in the vertices, so the two change
 * independently, while the corners depend on both the size and the texture.
 */
#include "features/tv_guide/presentation/tv_guide_box.h"

#include "features/tv_guide/presentation/tv_guide_box_image.h"
#include "features/tv_guide/presentation/tv_guide_box_textures.h"

#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGTexture>
#include <QSGTextureMaterial>

#include <array>
#include <memory>

namespace {

// Two triangles without shared vertices, as DrawTriangles takes them.
constexpr int kVerticesPerRect = 6;

// The box's three layers: the fill, the edge over its sides, then the corners of its picture.
class TvGuideBoxNode final : public QSGNode {
public:
    TvGuideBoxNode()
    {
        // Nodes, materials and geometries are all members, and the nodes merely point at them, so
        // nothing here is allocated separately or handed over to the scene graph.
        fill.setMaterial(&fillMaterial);
        fill.setGeometry(&fillGeometry);
        edge.setMaterial(&edgeMaterial);
        edge.setGeometry(&edgeGeometry);
        corners.setMaterial(&cornersMaterial);
        corners.setGeometry(&cornersGeometry);
        for (QSGGeometry *geometry : {&fillGeometry, &edgeGeometry, &cornersGeometry})
            geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        appendChildNode(&fill);
        appendChildNode(&edge);
        appendChildNode(&corners);
    }

    // The three layers are members rather than heap objects, so they are detached before the
    // members are destroyed.
    ~TvGuideBoxNode() override { removeAllChildNodes(); }

    QSGGeometryNode fill;
    QSGGeometryNode edge;
    QSGGeometryNode corners;
    QSGFlatColorMaterial fillMaterial;
    QSGFlatColorMaterial edgeMaterial;
    QSGTextureMaterial cornersMaterial;
    QSGGeometry fillGeometry{QSGGeometry::defaultAttributes_Point2D(), 3 * kVerticesPerRect};
    // Starts empty because the edge may take no pixels at all; layOutFillAndEdge() sizes it. The
    // other two geometries have a fixed number of vertices.
    QSGGeometry edgeGeometry{QSGGeometry::defaultAttributes_Point2D(), 0};
    QSGGeometry cornersGeometry{QSGGeometry::defaultAttributes_TexturedPoint2D(), 4 * kVerticesPerRect};
    // The material keeps just a raw pointer, so this share is what keeps the texture alive while
    // the node draws it.
    std::shared_ptr<QSGTexture> texture;
    // What the vertices were last laid out for.
    QSizeF size;
    // edgePixels() never returns a negative number, so -1 makes a new node's first pass lay out
    // its vertices.
    int edgePixels = -1;
};

// Writes exactly six vertices: top left, top right, bottom left, then top right, bottom right,
// bottom left.
void setRect(QSGGeometry::Point2D *vertices, const QRectF &rect)
{
    const auto left = float(rect.left());
    const auto top = float(rect.top());
    const auto right = float(rect.right());
    const auto bottom = float(rect.bottom());
    vertices[0].set(left, top);
    vertices[1].set(right, top);
    vertices[2].set(left, bottom);
    vertices[3].set(right, top);
    vertices[4].set(right, bottom);
    vertices[5].set(left, bottom);
}

// Uses the same vertex order as setRect(), pairing each corner of the rectangle with the matching
// corner of the texture area.
void setTexturedRect(QSGGeometry::TexturedPoint2D *vertices, const QRectF &rect, const QRectF &source)
{
    const auto corner = [&](int n, double x, double y, double u, double v) {
        vertices[n].set(float(x), float(y), float(u), float(v));
    };
    corner(0, rect.left(), rect.top(), source.left(), source.top());
    corner(1, rect.right(), rect.top(), source.right(), source.top());
    corner(2, rect.left(), rect.bottom(), source.left(), source.bottom());
    corner(3, rect.right(), rect.top(), source.right(), source.top());
    corner(4, rect.right(), rect.bottom(), source.right(), source.bottom());
    corner(5, rect.left(), rect.bottom(), source.left(), source.bottom());
}

// The fill as a cross between the corners, inside the edge, and the edge along the sides between them.
void layOutFillAndEdge(TvGuideBoxNode &node, double w, double h, double b, int e)
{
    // With w = 100, h = 50, b = 9 and e = 1 the fill is (9, 1, 82, 8), (1, 9, 98, 32) and (9, 41,
    // 82, 8), as x, y, width, height. The pieces meet without overlapping and leave the 9-pixel
    // corner squares free.
    const std::array<QRectF, 3> fillRects{QRectF(b, e, w - 2 * b, b - e), QRectF(e, b, w - 2 * e, h - 2 * b),
                                          QRectF(b, h - b, w - 2 * b, b - e)};
    auto *fillVertices = node.fillGeometry.vertexDataAsPoint2D();
    for (std::size_t n = 0; n < fillRects.size(); ++n)
        setRect(fillVertices + n * kVerticesPerRect, fillRects[n]);
    node.fill.markDirty(QSGNode::DirtyGeometry);

    // For the same box the edges are (9, 0, 82, 1), (9, 49, 82, 1), (0, 9, 1, 32) and (99, 9, 1,
    // 32), filling the strip the fill left along each side.
    const std::array<QRectF, 4> edgeRects{QRectF(b, 0, w - 2 * b, e), QRectF(b, h - e, w - 2 * b, e),
                                          QRectF(0, b, e, h - 2 * b), QRectF(w - e, b, e, h - 2 * b)};
    // Allocation comes before the vertex pointer is fetched, since it may replace the storage.
    // Without an edge the geometry holds no vertices and the loop below is skipped.
    node.edgeGeometry.allocate(e > 0 ? int(edgeRects.size()) * kVerticesPerRect : 0);
    auto *edgeVertices = node.edgeGeometry.vertexDataAsPoint2D();
    for (std::size_t n = 0; e > 0 && n < edgeRects.size(); ++n)
        setRect(edgeVertices + n * kVerticesPerRect, edgeRects[n]);
    node.edge.markDirty(QSGNode::DirtyGeometry);
}

// The picture's corners are its four squares beside its stretched middle row and column.
void layOutCorners(TvGuideBoxNode &node, double w, double h, double b)
{
    // The texture may be part of a larger atlas, so the picture's own coordinates have to be
    // scaled into the area it occupies there.
    const QRectF atlas = node.texture->normalizedTextureSubRect();
    // The picture is two borders and one middle pixel wide: 19 for b = 9. Its right and lower
    // corners therefore start at pixel 10, which is b + 1.
    const double side = 2 * b + 1;
    const auto source = [&](double x, double y) {
        return QRectF(atlas.x() + atlas.width() * x / side, atlas.y() + atlas.height() * y / side,
                      atlas.width() * b / side, atlas.height() * b / side);
    };
    auto *cornerVertices = node.cornersGeometry.vertexDataAsTexturedPoint2D();
    setTexturedRect(cornerVertices, QRectF(0, 0, b, b), source(0, 0));
    setTexturedRect(cornerVertices + kVerticesPerRect, QRectF(w - b, 0, b, b), source(b + 1, 0));
    setTexturedRect(cornerVertices + 2 * kVerticesPerRect, QRectF(0, h - b, b, b), source(0, b + 1));
    setTexturedRect(cornerVertices + 3 * kVerticesPerRect, QRectF(w - b, h - b, b, b), source(b + 1, b + 1));
    node.corners.markDirty(QSGNode::DirtyGeometry);
}

} // namespace

TvGuideBox::TvGuideBox(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph never calls updatePaintNode().
    setFlag(ItemHasContents);
}

void TvGuideBox::setFill(const QColor &fill)
{
    change(m_fill, fill, &TvGuideBox::fillChanged);
}

void TvGuideBox::setEdge(const QColor &edge)
{
    change(m_edge, edge, &TvGuideBox::edgeChanged);
}

void TvGuideBox::setEdgeWidth(double width)
{
    change(m_edgeWidth, width, &TvGuideBox::edgeWidthChanged);
}

// Shared by the setters: an equal value neither repaints nor signals, and the member already holds
// the new value when the signal goes out.
template <typename Value> void TvGuideBox::change(Value &member, const Value &value, void (TvGuideBox::*changed)())
{
    if (member == value)
        return;
    member = value;
    update();
    emit(this->*changed)();
}

bool TvGuideBox::fits(const QSizeF &size)
{
    const int border = TvGuideBoxImage::border();
    // A radius of 8 gives a border of 9, so the smallest box is 18 by 18; at that size the corners
    // touch and the straight parts between them have no width.
    return size.width() >= 2 * border && size.height() >= 2 * border;
}

void TvGuideBox::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A box that merely moves keeps its node's contents, as the vertices are relative to the item.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *TvGuideBox::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    // The old node is this function's to delete when it returns none. A box that grows again gets
    // a new node, laid out from the start.
    if (!fits(size()) || !window()) {
        delete oldNode;
        return nullptr;
    }
    auto *node = static_cast<TvGuideBoxNode *>(oldNode);
    if (!node)
        node = new TvGuideBoxNode;

    std::shared_ptr<QSGTexture> texture = TvGuideBoxTextures::of(*window(), m_fill, m_edge, m_edgeWidth);
    // Looks are shared, so comparing pointers is enough to tell whether the box has a different
    // texture.
    const bool retextured = texture != node->texture;
    if (retextured) {
        node->texture = std::move(texture);
        node->cornersMaterial.setTexture(node->texture.get());
        node->corners.markDirty(QSGNode::DirtyMaterial);
    }
    if (node->fillMaterial.color() != m_fill) {
        node->fillMaterial.setColor(m_fill);
        node->fill.markDirty(QSGNode::DirtyMaterial);
    }
    if (node->edgeMaterial.color() != m_edge) {
        node->edgeMaterial.setColor(m_edge);
        node->edge.markDirty(QSGNode::DirtyMaterial);
    }

    // A box that only changes colour keeps its vertices, which the renderer then need not upload again.
    const int e = TvGuideBoxImage::edgePixels(m_edgeWidth);
    const bool reshaped = node->size != size() || node->edgePixels != e;
    node->size = size();
    node->edgePixels = e;
    const double b = TvGuideBoxImage::border();
    if (reshaped)
        layOutFillAndEdge(*node, width(), height(), b, e);
    // A new texture can sit elsewhere in an atlas, so the corners' texture coordinates are renewed
    // even when the size is unchanged.
    if (reshaped || retextured)
        layOutCorners(*node, width(), height(), b);
    return node;
}
