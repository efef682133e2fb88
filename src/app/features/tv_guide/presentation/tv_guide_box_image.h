#pragma once

// A remote-control guide box (a programme's, a channel logo's tile) as a nine-patch picture: its rounded
// corners, edge and fill, the fill's middle one pixel that the view stretches. Drawn as nine quads out of
// one texture, a box costs the software rasteriser a few triangles where a rounded, smoothed rectangle
// costs a couple of hundred. A view shows `TvGuideBoxImage.source(fill, edge, edgeWidth)` in a
// BorderImage whose four borders are `TvGuideBoxImage.border`; a box of another corner radius passes it
// to both, as `source(fill, edge, edgeWidth, radius)` and `borderOf(radius)`.
#include <QColor>
#include <QImage>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class TvGuideBoxImage final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int border READ border CONSTANT)

public:
    static constexpr double kRadius = 8;

    static TvGuideBoxImage *create(QQmlEngine *, QJSEngine *);
    // Adds the provider behind source() to `engine`.
    static void install(QQmlEngine &engine);

    static int border() { return borderOf(kRadius); }
    Q_INVOKABLE static int borderOf(double radius);
    // The whole pixels the edge takes: at least one of any edge, at most the radius; none without one.
    static int edgePixels(double edgeWidth, double radius = kRadius);
    // The box of opaque `fill` inside an `edge` of `edgeWidth` pixels, with transparent corners of `radius`.
    static QImage render(const QColor &fill, const QColor &edge, double edgeWidth, double radius = kRadius);
    Q_INVOKABLE static QString source(const QColor &fill, const QColor &edge, double edgeWidth,
                                      double radius = kRadius);

private:
    TvGuideBoxImage() = default;
};
