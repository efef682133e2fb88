#pragma once

// Network images for the views through the two image caches. A view shows
// `ImageSources.cached(address)` (or `ImageSources.logo(address)` for a channel logo) as an Image source;
// the entry point installs the providers behind them with installNetworkImageProviders.
#include <QQuickAsyncImageProvider>

#include <QtQml/qqmlregistration.h>

class NetworkImageCache;
class QQmlEngine;
class QJSEngine;

class NetworkImageProvider final : public QQuickAsyncImageProvider {
public:
    explicit NetworkImageProvider(NetworkImageCache &cache)
        : m_cache(cache)
    {
    }
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

private:
    NetworkImageCache &m_cache;
};

// Adds the providers of ImageCacheManager and AppDefaultImageCache to `engine`.
void installNetworkImageProviders(QQmlEngine &engine);

class ImageSources final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The Image source that shows `address` through the default image cache; empty for no address.
    Q_INVOKABLE static QString cached(const QString &address);
    // The same through the channel-logo cache.
    Q_INVOKABLE static QString logo(const QString &address);
};
