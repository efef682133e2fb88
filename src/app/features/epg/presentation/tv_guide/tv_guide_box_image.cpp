/*
 * Draws a guide box once as a small picture and serves it to QML under an image URL. source()
 * packs both colours and the edge width into that URL; TvGuideBoxProvider splits them out again
 * and passes them to render(). The two must agree on the order and format of the parts, and
 * install() must have added the provider to the engine before a view loads such a URL.
 */
#include "features/epg/presentation/tv_guide/tv_guide_box_image.h"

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
    // The "#" is put back here because source() strips it: in a URL it would begin the fragment.
    return QColor(QLatin1Char('#') + hex);
}

// Ids are "<fill aarrggbb>/<edge aarrggbb>/<edge width>", the colours in hexadecimal without their "#".
class TvGuideBoxProvider final : public QQuickImageProvider {
public:
    TvGuideBoxProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }

    // The requested size is ignored, since the picture's size depends only on the corner radius
    // and scaling it would shift the nine-patch borders.
    QImage requestImage(const QString &id, QSize *size, const QSize &) override
    {
        const QStringList parts = id.split(QLatin1Char('/'));
        // value() yields an empty string for a part the id lacks, so an id without a width reads
        // as 0 and gets no edge.
        QImage box = TvGuideBoxImage::render(colourOf(parts.value(0)), colourOf(parts.value(1)), parts.value(2).toDouble());
        if (size)
            *size = box.size();
        return box;
    }
};

} // namespace

TvGuideBoxImage *TvGuideBoxImage::create(QQmlEngine *, QJSEngine *)
{
    // The constructor is private, so the QML engine obtains its singleton through this factory and
    // takes ownership of it.
    return new TvGuideBoxImage;
}

void TvGuideBoxImage::install(QQmlEngine &engine)
{
    // The engine takes ownership of the provider.
    engine.addImageProvider(kProviderId, new TvGuideBoxProvider);
}

QImage TvGuideBoxImage::render(const QColor &fill, const QColor &edge, double edgeWidth)
{
    // With a radius of 8 the border is 9 and the side 19: nine pixels on each side and one in the
    // middle to stretch.
    const int side = 2 * border() + 1;
    QImage box(side, side, QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The edge lies inside the box's outline, the fill inside the edge, as a bordered rectangle draws them:
    // the edge on whole pixels, at least one.
    const QRectF outline(0, 0, side, side);
    // A width of 0.4 becomes 1, 1.5 becomes 2 and 20 becomes 8; zero or less means no edge. The
    // upper bound keeps the inner radius below from turning negative.
    const double width = edgeWidth > 0 ? std::clamp(double(std::lround(edgeWidth)), 1.0, kRadius) : 0.0;
    painter.setBrush(width > 0 ? edge : fill);
    painter.drawRoundedRect(outline, kRadius, kRadius);
    if (width > 0) {
        painter.setBrush(fill);
        // Shrinking the radius by the edge width keeps both curves concentric: an edge of 2 leaves
        // an inner radius of 6.
        painter.drawRoundedRect(outline.adjusted(width, width, -width, -width), kRadius - width, kRadius - width);
    }
    return box;
}

QString TvGuideBoxImage::source(const QColor &fill, const QColor &edge, double edgeWidth)
{
    // HexArgb keeps the alpha, and mid(1) drops the leading "#".
    return QStringLiteral("image://%1/%2/%3/%4")
        .arg(kProviderId, fill.name(QColor::HexArgb).mid(1), edge.name(QColor::HexArgb).mid(1), QString::number(edgeWidth));
}
