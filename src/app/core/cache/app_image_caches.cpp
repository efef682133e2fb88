/*
 * Builds the application's two image caches on first use, from their own config() and under one
 * images folder in the platform's cache location. They share the object and fetch limits and
 * differ in key, which names the folder and record file, and in how long a download counts as
 * fresh.
 */
#include "core/cache/app_image_caches.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace {

using namespace std::chrono_literals;

constexpr int kMaxObjects = 1000;
constexpr int kMaxConcurrentFetches = 10;
constexpr std::chrono::seconds kLogoStalePeriod = 24h * 7;
constexpr std::chrono::seconds kDefaultStalePeriod = 24h * 30;

QString cacheRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

// Owned by the application object, so the records are saved when it goes.
NetworkImageCache &makeCache(const NetworkImageCacheConfig &config)
{
    return *new NetworkImageCache(config, cacheRoot(), Clock::system(), QCoreApplication::instance());
}

} // namespace

NetworkImageCacheConfig ImageCacheManager::config()
{
    return {QStringLiteral("customCacheKey"), kLogoStalePeriod, kMaxObjects, kMaxConcurrentFetches};
}

NetworkImageCache &ImageCacheManager::instance()
{
    // The application object must exist at the first call, since it becomes the owner; the
    // reference is not valid after that object is gone.
    static NetworkImageCache &cache = makeCache(config());
    return cache;
}

NetworkImageCacheConfig AppDefaultImageCache::config()
{
    return {QStringLiteral("appImageCache"), kDefaultStalePeriod, kMaxObjects, kMaxConcurrentFetches};
}

NetworkImageCache &AppDefaultImageCache::instance()
{
    static NetworkImageCache &cache = makeCache(config());
    return cache;
}
