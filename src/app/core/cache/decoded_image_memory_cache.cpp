/*
 * Decodes image files down to the size a view needs and keeps the results in a store bounded by
 * bytes. A hash holds the images, a list their keys in order of use, and a total their size; one
 * mutex guards the three, so they change together. Inserting or finding an image moves its key to
 * the end of the list, and eviction takes from the front.
 */
#include "core/cache/decoded_image_memory_cache.h"

#include <QImageReader>

#include <algorithm>

namespace {

QSize decodedSize(const QSize &imageSize, const QSize &requestedSize)
{
    if (imageSize.isEmpty())
        return imageSize;
    const int width = requestedSize.width() > 0 ? requestedSize.width() : imageSize.width();
    const int height = requestedSize.height() > 0 ? requestedSize.height() : imageSize.height();
    // A 1920x1080 image asked for at 960x0 gets the bound 960x1080 and becomes 960x540; asked for
    // at 4000x0 it stays 1920x1080.
    const QSize bound(std::min(width, imageSize.width()), std::min(height, imageSize.height()));
    return imageSize.scaled(bound, Qt::KeepAspectRatio);
}

} // namespace

QImage decodeImageFile(const QString &path, const QSize &requestedSize)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // A format that cannot tell its size before decoding is read unscaled.
    if (reader.size().isValid())
        reader.setScaledSize(decodedSize(reader.size(), requestedSize));
    return reader.read();
}

DecodedImageMemoryCache &DecodedImageMemoryCache::instance()
{
    static DecodedImageMemoryCache cache;
    return cache;
}

DecodedImageMemoryCache::DecodedImageMemoryCache(qint64 maxBytes)
    : m_maxBytes(maxBytes)
{
}

QString DecodedImageMemoryCache::keyFor(const QUrl &url, const QSize &requestedSize)
{
    // Negative sides become 0, as decodeImageFile treats both as free.
    return QStringLiteral("%1x%2 ").arg(std::max(requestedSize.width(), 0)).arg(std::max(requestedSize.height(), 0)) +
           url.toString(QUrl::FullyEncoded);
}

void DecodedImageMemoryCache::insert(const QString &key, const QImage &image)
{
    if (image.isNull())
        return;
    const std::lock_guard lock(m_mutex);
    // The replaced image gives back its bytes and its place first, or both would be counted twice.
    if (const auto previous = m_images.constFind(key); previous != m_images.cend()) {
        m_bytes -= previous->sizeInBytes();
        m_order.removeOne(key);
    }
    m_images.insert(key, image);
    m_order.append(key);
    m_bytes += image.sizeInBytes();
    evict();
}

std::optional<QImage> DecodedImageMemoryCache::find(const QString &key)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_images.constFind(key);
    if (found == m_images.cend())
        return std::nullopt;
    m_order.removeOne(key);
    m_order.append(key);
    return *found;
}

bool DecodedImageMemoryCache::contains(const QString &key) const
{
    const std::lock_guard lock(m_mutex);
    return m_images.contains(key);
}

void DecodedImageMemoryCache::clear()
{
    const std::lock_guard lock(m_mutex);
    m_images.clear();
    m_order.clear();
    m_bytes = 0;
}

int DecodedImageMemoryCache::count() const
{
    const std::lock_guard lock(m_mutex);
    return int(m_images.size());
}

qint64 DecodedImageMemoryCache::bytes() const
{
    const std::lock_guard lock(m_mutex);
    return m_bytes;
}

// The caller holds the mutex, which cannot be locked twice. An image larger than the whole budget
// pushes out all others and then itself.
void DecodedImageMemoryCache::evict()
{
    while (m_bytes > m_maxBytes && !m_order.isEmpty())
        m_bytes -= m_images.take(m_order.takeFirst()).sizeInBytes();
}
