#pragma once

// A remote-control guide programme box as a nine-patch picture: its rounded corners, edge and fill, the
// fill's middle one pixel that the view stretches. Drawn as nine quads out of one texture, a box costs
// the software rasteriser a few triangles where a rounded, smoothed rectangle costs a couple of hundred.
// A view shows `TvGuideBoxImage.source(fill, edge, edgeWidth)` in a BorderImage whose four borders are
// `TvGuideBoxImage.border`.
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

    static int border() { return int(kRadius) + 1; }
    // The box of opaque `fill` inside an `edge` of `edgeWidth` pixels, with transparent corners.
    static QImage render(const QColor &fill, const QColor &edge, double edgeWidth);
    Q_INVOKABLE static QString source(const QColor &fill, const QColor &edge, double edgeWidth);

private:
    TvGuideBoxImage() = default;
};
