/*
 * Paints the box picture and serves it to QML under image addresses. source() packs the colours,
 * edge width and radius into an id, the provider unpacks that id, and both it and direct callers
 * end in render(). The picture's size follows from the radius alone, through borderOf(), so
 * whoever cuts the picture up must use the same radius.
 */
#include "features/tv_guide/presentation/tv_guide_box_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickImageProvider>

#include <algorithm>
#include <cmath>

namespace {

const QString kProviderId = QStringLiteral("tvguidebox");

QColor colourOf(const QString &hex)
{
    return QColor(QLatin1Char('#') + hex);
}

// Ids are "<fill aarrggbb>/<edge aarrggbb>/<edge width>/<radius>", the colours in hexadecimal without
// their "#".
class TvGuideBoxProvider final : public QQuickImageProvider {
public:
    TvGuideBoxProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }

    // The requested size is ignored: the picture has one natural size and is meant to be stretched
    // by its borders.
    QImage requestImage(const QString &id, QSize *size, const QSize &) override
    {
        const QStringList parts = id.split(QLatin1Char('/'));
        QImage box = TvGuideBoxImage::render(colourOf(parts.value(0)), colourOf(parts.value(1)),
                                             parts.value(2).toDouble(), parts.value(3).toDouble());
        if (size)
            *size = box.size();
        return box;
    }
};

} // namespace

TvGuideBoxImage *TvGuideBoxImage::create(QQmlEngine *, QJSEngine *)
{
    return new TvGuideBoxImage;
}

void TvGuideBoxImage::install(QQmlEngine &engine)
{
    // The engine takes ownership of the provider.
    engine.addImageProvider(kProviderId, new TvGuideBoxProvider);
}

int TvGuideBoxImage::borderOf(double radius)
{
    // Rounds up and adds one pixel: 8 gives 9, 7.5 also gives 9, and a negative radius counts as 0
    // and gives 1.
    return int(std::ceil(std::max(0.0, radius))) + 1;
}

int TvGuideBoxImage::edgePixels(double edgeWidth, double radius)
{
    // With radius 8, a width of 0.3 becomes 1, 2.6 becomes 3 and 12 becomes 8. The inner max keeps
    // the upper bound from falling below the lower one when the radius is under 1.
    return edgeWidth > 0 ? int(std::clamp(double(std::lround(edgeWidth)), 1.0, std::max(1.0, radius))) : 0;
}

QImage TvGuideBoxImage::render(const QColor &fill, const QColor &edge, double edgeWidth, double radius)
{
    radius = std::max(0.0, radius);
    const int side = 2 * borderOf(radius) + 1;
    QImage box(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and those outside the rounded corners are never fully
    // painted over.
    box.fill(Qt::transparent);
    QPainter painter(&box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The edge lies inside the box's outline, the fill inside the edge, as a bordered rectangle draws them:
    // the edge on whole pixels, at least one.
    const QRectF outline(0, 0, side, side);
    const double width = edgePixels(edgeWidth, radius);
    // Without an edge this first shape is already the whole fill; otherwise it is the edge colour,
    // and the fill is painted over its inside.
    painter.setBrush(width > 0 ? edge : fill);
    painter.drawRoundedRect(outline, radius, radius);
    if (width > 0) {
        // Reducing the radius by the edge's width keeps both curves concentric: radius 8 with an
        // edge of 2 leaves 6.
        const double inner = std::max(0.0, radius - width);
        painter.setBrush(fill);
        painter.drawRoundedRect(outline.adjusted(width, width, -width, -width), inner, inner);
    }
    return box;
}

QString TvGuideBoxImage::source(const QColor &fill, const QColor &edge, double edgeWidth, double radius)
{
    return QStringLiteral("image://%1/%2/%3/%4/%5")
        .arg(kProviderId, fill.name(QColor::HexArgb).mid(1), edge.name(QColor::HexArgb).mid(1),
             QString::number(edgeWidth), QString::number(radius));
}
