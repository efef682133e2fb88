#pragma once

// A soft rounded glow around its item, as a shadow under a card's frame: the colour fades out over
// `glowRadius` + `cornerRadius` beyond each edge, along the same curve as a rectangular glow effect of
// those radii. It is drawn as one mesh of vertex colours, which the scene graph merges with every other
// glow of the view into one draw, where a shader effect per card costs a pass of its own. A glow under an
// opaque item leaves out what that item hides: its `cover`, a rectangle in the glow's own coordinates
// with corners rounded by `coverRadius` (an empty `cover` hides nothing).
#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class SoftGlow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double glowRadius READ glowRadius WRITE setGlowRadius NOTIFY glowRadiusChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QRectF cover READ cover WRITE setCover NOTIFY coverChanged)
    Q_PROPERTY(double coverRadius READ coverRadius WRITE setCoverRadius NOTIFY coverRadiusChanged)

public:
    // Mesh lines across each fading edge: enough that the curve shows no steps.
    static constexpr int kRampSteps = 8;

    explicit SoftGlow(QQuickItem *parent = nullptr);

    double glowRadius() const { return m_glowRadius; }
    void setGlowRadius(double radius);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color);
    const QRectF &cover() const { return m_cover; }
    void setCover(const QRectF &cover);
    double coverRadius() const { return m_coverRadius; }
    void setCoverRadius(double radius);

    // How far the glow reaches beyond each edge of an item of `size`.
    static double reach(const QSizeF &size, double glowRadius, double cornerRadius);
    // The share of the colour (0..1) at `point`, in the item's coordinates, of the glow of an item of
    // `size`; 0 at `reach` beyond the edges, 1 well inside them.
    static double coverage(const QPointF &point, const QSizeF &size, double glowRadius, double cornerRadius);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

signals:
    void glowRadiusChanged();
    void cornerRadiusChanged();
    void colorChanged();
    void coverChanged();
    void coverRadiusChanged();

private:
    double m_glowRadius = 0;
    double m_cornerRadius = 0;
    QColor m_color = Qt::black;
    QRectF m_cover;
    double m_coverRadius = 0;
};
