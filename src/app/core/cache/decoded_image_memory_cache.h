#pragma once

// Network images decoded ahead of the view that shows them (the home spotlight's backdrops and title
// logos), kept in memory so that the view shows them without reading and decoding the file again.
// Keyed by address and the size a view asks for; the least recently used give way past the byte budget.
// Safe to use from any thread.
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

#include <mutex>
#include <optional>

// The image of the file at `path`, bounded by `requestedSize` (a width or a height of 0 leaves that side
// free): proportions kept, never enlarged. What image views and decoding ahead both use.
QImage decodeImageFile(const QString &path, const QSize &requestedSize);

class DecodedImageMemoryCache {
public:
    // About sixty backdrops at the hero's decode width.
    static constexpr qint64 kMaxBytes = 96LL * 1024 * 1024;

    static DecodedImageMemoryCache &instance();
    explicit DecodedImageMemoryCache(qint64 maxBytes = kMaxBytes);

    static QString keyFor(const QUrl &url, const QSize &requestedSize);

    void insert(const QString &key, const QImage &image);
    // The image, now the most recently used.
    std::optional<QImage> find(const QString &key);
    bool contains(const QString &key) const;
    void clear();
    int count() const;
    qint64 bytes() const;

private:
    void evict();

    mutable std::mutex m_mutex;
    qint64 m_maxBytes;
    qint64 m_bytes = 0;
    QHash<QString, QImage> m_images;
    // Oldest first.
    QList<QString> m_order;
};
