/*
 * Gets an image file through the application's image cache and, above the disk level, decodes it
 * on a worker into the shared memory cache. Warming and the residency query build the memory key
 * from the address and the same decode size, so they must keep sharing one size rule.
 */
#include "features/home/spotlight/home_spotlight_artwork_warm.h"

#include "core/cache/app_image_caches.h"
#include "core/cache/decoded_image_memory_cache.h"
#include "core/concurrency/worker_future.h"

#include <QUrl>

namespace {

QSize decodeSize(bool isBackdrop)
{
    return {isBackdrop ? kHomeSpotlightBackdropDecodeWidth : kHomeSpotlightLogoDecodeWidth, 0};
}

bool decodeIntoMemory(const QString &file, const QUrl &url, bool isBackdrop)
{
    const QImage image = decodeImageFile(file, decodeSize(isBackdrop));
    DecodedImageMemoryCache::instance().insert(DecodedImageMemoryCache::keyFor(url, decodeSize(isBackdrop)), image);
    return !image.isNull();
}

} // namespace

QCoro::Task<bool> warmHomeSpotlightArtwork(QString url, HomeWarmLevel level, bool isBackdrop)
{
    try {
        const QUrl address(url);
        const QString file = co_await AppDefaultImageCache::instance().getImageFile(address);
        if (level == HomeWarmLevel::disk)
            co_return true;
        co_return co_await runOnWorker(decodeIntoMemory, file, address, isBackdrop);
    } catch (...) {
        // A failed download or decode ends here as false. The worker is awaited inside the try, so
        // that its exceptions are caught too.
        co_return false;
    }
}

std::optional<bool> homeSpotlightBackdropResident(const QString &url)
{
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return DecodedImageMemoryCache::instance().contains(DecodedImageMemoryCache::keyFor(QUrl(trimmed), decodeSize(true)));
}
