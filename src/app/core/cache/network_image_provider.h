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
    // `rounded`: the picture is cut to fill the requested size, its corners rounded by the share of its
    // width that leads the id, "<corner ratio>/<address>".
    enum class Shape { asIs, rounded };

    explicit NetworkImageProvider(NetworkImageCache &cache, Shape shape = Shape::asIs)
        : m_cache(cache)
        , m_shape(shape)
    {
    }
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // Images asked for by the views of every provider and neither shown, failed nor given up yet.
    static int pendingImages();

private:
    NetworkImageCache &m_cache;
    Shape m_shape;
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
    // Through the default image cache, cut to fill the Image's sourceSize (give both sides) with corners
    // rounded by `cornerRatio` of its width (a view's radius over its width): a rounded picture that
    // needs no mask pass.
    Q_INVOKABLE static QString rounded(const QString &address, double cornerRatio);
};
