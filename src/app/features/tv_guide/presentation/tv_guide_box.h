#pragma once

// A remote-control guide programme box of opaque colours: its fill and straight edges are drawn as flat
// opaque rectangles and only its four rounded corners come from the box's picture (TvGuideBoxImage).
// The software rasteriser fills opaque flat colour far faster than a stretched, blended picture, and the
// opaque parts hide what lies under them. A box too small for its corners draws nothing: a view shows
// the picture whole there.
#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class TvGuideBox : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY fillChanged)
    Q_PROPERTY(QColor edge READ edge WRITE setEdge NOTIFY edgeChanged)
    Q_PROPERTY(double edgeWidth READ edgeWidth WRITE setEdgeWidth NOTIFY edgeWidthChanged)

public:
    explicit TvGuideBox(QQuickItem *parent = nullptr);

    const QColor &fill() const { return m_fill; }
    void setFill(const QColor &fill);
    const QColor &edge() const { return m_edge; }
    void setEdge(const QColor &edge);
    double edgeWidth() const { return m_edgeWidth; }
    void setEdgeWidth(double width);

    // Whether a box of `size` is large enough for its corners: twice TvGuideBoxImage::border() each way.
    static bool fits(const QSizeF &size);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

signals:
    void fillChanged();
    void edgeChanged();
    void edgeWidthChanged();

private:
    template <typename Value>
    void change(Value &member, const Value &value, void (TvGuideBox::*changed)());

    QColor m_fill = Qt::black;
    QColor m_edge = Qt::black;
    double m_edgeWidth = 0;
};
