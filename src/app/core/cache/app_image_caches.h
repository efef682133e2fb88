#pragma once

// The two image caches of the application: channel logos (ImageCacheManager) and every other network
// image (AppDefaultImageCache). The settings' cache-clearing action empties both.
#include "core/cache/network_image_cache.h"

class ImageCacheManager {
public:
    static NetworkImageCacheConfig config();
    static NetworkImageCache &instance();
};

class AppDefaultImageCache {
public:
    static NetworkImageCacheConfig config();
    static NetworkImageCache &instance();
};
