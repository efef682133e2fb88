/*
 * Paints the card shade and the blank card surface, and serves both to QML through an image
 * provider. source() and blankSource() write the kind and the corner ratio into an address; the
 * provider splits that id again and calls render() or renderBlank() at the requested size.
 * install() has to run on an engine before these addresses can load there. Both painters fill the
 * whole rectangle first and round the corners last.
 */
#include "features/home/presentation/home_card_shade.h"

#include "core/utils/rounded_corners.h"
#include "shared/theme/app_colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace {

const QString kProviderId = QStringLiteral("homecardshade");
const QString kActiveId = QStringLiteral("active");
const QString kBlankId = QStringLiteral("blank");

// From clear at the start of its share to `alpha` at the side it darkens: `along` runs from that side
// (0) across the card (1).
double ramp(double along, double share, double alpha)
{
    // With a share of 0.62 and an alpha of 0.86, a point at 0.31 is halfway and gets 0.43; from
    // 0.62 on it is clear.
    if (along >= share)
        return 0;
    return alpha * (1 - along / share);
}

QString sourceOf(const QString &kind, double cornerRatio)
{
    // A fixed four decimals give cards with the same ratio the same address, which lets them share
    // a cached picture: 0.05 is written as "0.0500".
    return QStringLiteral("image://") + kProviderId + QLatin1Char('/') + kind + QLatin1Char('/') + QString::number(cornerRatio, 'f', 4);
}

// Ids are "<active|idle|blank>/<corner ratio>"; the size is the Image's sourceSize.
class HomeCardShadeProvider final : public QQuickImageProvider {
public:
    HomeCardShadeProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        const QStringList parts = id.split(QLatin1Char('/'));
        // A kind other than "active" takes the idle look, so "idle" needs no check of its own.
        const HomeCardShadeLook look = parts.value(0) == kActiveId ? HomeCardShade::kActive : HomeCardShade::kIdle;
        // A missing or unreadable ratio converts to 0, which means square corners. At 0.5 the
        // radius is half the width, where the two arcs of an edge meet.
        const double cornerRatio = std::clamp(parts.value(1).toDouble(), 0.0, 0.5);
        // Without a usable sourceSize one pixel is drawn, because an empty size would make a null
        // image.
        const QSize shadeSize = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(1, 1);
        QImage shade = parts.value(0) == kBlankId ? HomeCardShade::renderBlank(shadeSize, cornerRatio)
                                                  : HomeCardShade::render(shadeSize, look, cornerRatio);
        if (size)
            *size = shade.size();
        return shade;
    }
};

} // namespace

HomeCardShade *HomeCardShade::create(QQmlEngine *, QJSEngine *)
{
    return new HomeCardShade;
}

void HomeCardShade::install(QQmlEngine &engine)
{
    // The engine takes ownership of the provider, so it is not deleted here.
    engine.addImageProvider(kProviderId, new HomeCardShadeProvider);
}

QImage HomeCardShade::render(const QSize &size, const HomeCardShadeLook &look, double cornerRatio)
{
    // Black at the two darkenings composed as two layers over each other would be.
    QImage ramps(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        // Distances are taken at pixel centres: in a height of 100 the lowest row lies at 0.005
        // and the top row at 0.995.
        const double fromBottom = (size.height() - 0.5 - y) / size.height();
        const double bottom = ramp(fromBottom, kBottomShare, look.bottomAlpha);
        auto *line = reinterpret_cast<QRgb *>(ramps.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double side = ramp((x + 0.5) / size.width(), kSideShare, look.sideAlpha);
            // What the two layers let through is multiplied, so the sum cannot pass 1: alphas of
            // 0.5 and 0.2 give 1 - 0.5 * 0.8 = 0.6.
            const double alpha = 1 - (1 - bottom) * (1 - side);
            // Black has colour channels of 0 at every alpha, so the value already fits the
            // premultiplied format.
            line[x] = qRgba(0, 0, 0, int(std::lround(alpha * 255)));
        }
    }
    return withRoundedCorners(ramps, cornerRatio * size.width());
}

QImage HomeCardShade::renderBlank(const QSize &size, double cornerRatio)
{
    QImage surface(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&surface);
    QLinearGradient diagonal(0, 0, size.width(), size.height());
    diagonal.setColorAt(0, AppColors::surface2());
    diagonal.setColorAt(1, AppColors::background());
    painter.fillRect(surface.rect(), diagonal);
    // Painting has to end before the image is handed on, so that no painter is still active on it.
    painter.end();
    return withRoundedCorners(surface, cornerRatio * size.width());
}

QString HomeCardShade::source(bool active, double cornerRatio)
{
    return sourceOf(active ? kActiveId : QStringLiteral("idle"), cornerRatio);
}

QString HomeCardShade::blankSource(double cornerRatio)
{
    return sourceOf(kBlankId, cornerRatio);
}
