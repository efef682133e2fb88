/*
 * Fills a small in-memory cache of decoded images step by step and checks what its byte budget
 * keeps, replaces and refuses.
 */
#include "core/cache/decoded_image_memory_cache.h"

#include <gtest/gtest.h>

namespace {

// An image of `width` by 10 pixels at 4 bytes a pixel.
QImage imageOf(int width)
{
    QImage image(width, 10, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    return image;
}

} // namespace

TEST(DecodedImageMemoryCache, KeepsTheMostRecentlyUsedImagesWithinItsBudget)
{
    DecodedImageMemoryCache cache(3 * 400);
    const auto key = [](const char *path) {
        return DecodedImageMemoryCache::keyFor(QUrl(QStringLiteral("http://img/") + QLatin1String(path)), {800, 0});
    };
    cache.insert(key("a"), imageOf(10));
    cache.insert(key("b"), imageOf(10));
    cache.insert(key("c"), imageOf(10));
    // The lookup counts as a use, so b is now the oldest and gives way to d.
    ASSERT_TRUE(cache.find(key("a")));
    cache.insert(key("d"), imageOf(10));
    EXPECT_FALSE(cache.contains(key("b"))) << "the least recently used goes first";
    EXPECT_TRUE(cache.contains(key("a")));
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.bytes(), 3 * 400);

    // The new image takes 20 x 10 x 4 = 800 bytes. With c and d that would make 1600, so c goes
    // and 800 + 400 fills the budget of 1200.
    cache.insert(key("a"), imageOf(20));
    EXPECT_EQ(cache.find(key("a"))->width(), 20) << "a new decode replaces the old one";
    EXPECT_EQ(cache.count(), 2);
    cache.insert(key("e"), QImage());
    EXPECT_FALSE(cache.contains(key("e"))) << "a failed decode is not kept";
    // 4000 bytes exceed the budget, and the images held before go as well.
    cache.insert(key("huge"), imageOf(100));
    EXPECT_EQ(cache.count(), 0) << "an image over the whole budget is not kept either";

    EXPECT_NE(DecodedImageMemoryCache::keyFor(QUrl(QStringLiteral("http://img/a")), {800, 0}),
              DecodedImageMemoryCache::keyFor(QUrl(QStringLiteral("http://img/a")), {560, 0}))
        << "each decoded size is its own image";
}
