#include "features/home/spotlight/home_spotlight_artwork_warm.h"

#include "core/cache/app_image_caches.h"

#include <QImageReader>
#include <QUrl>
#include <QtConcurrent>

#include <QCoro/QCoroFuture>

namespace {

// Smaller images are not enlarged.
bool decodes(const QString &file, bool isBackdrop)
{
    QImageReader reader(file);
    const QSize size = reader.size();
    if (isBackdrop && size.width() > kHomeSpotlightBackdropDecodeWidth)
        reader.setScaledSize(size.scaled(kHomeSpotlightBackdropDecodeWidth, size.height(), Qt::KeepAspectRatio));
    return !reader.read().isNull();
}

} // namespace

QCoro::Task<bool> warmHomeSpotlightArtwork(QString url, HomeWarmLevel level, bool isBackdrop)
{
    try {
        const QString file = co_await AppDefaultImageCache::instance().getImageFile(QUrl(url));
        if (level == HomeWarmLevel::disk)
            co_return true;
        co_return co_await QtConcurrent::run(decodes, file, isBackdrop);
    } catch (...) {
        co_return false;
    }
}
