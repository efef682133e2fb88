#include "core/cache/network_image_provider.h"

#include "core/cache/app_image_caches.h"
#include "core/cache/decoded_image_memory_cache.h"
#include "core/concurrency/thread_handover.h"
#include "core/concurrency/worker_future.h"
#include "core/errors/app_exception.h"
#include "core/utils/rounded_corners.h"

#include <QImageReader>
#include <QQmlEngine>

#include <atomic>
#include <functional>
#include <mutex>

namespace {

const QString kDefaultProviderId = QStringLiteral("cached");
const QString kLogoProviderId = QStringLiteral("logos");
const QString kRoundedProviderId = QStringLiteral("rounded");

QString sourceFor(const QString &providerId, const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    return QStringLiteral("image://") + providerId + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(trimmed));
}

// The image cut to fill exactly `size` (centred), its corners rounded by `cornerRatio` of its width and
// clear beyond them, so that a view draws a rounded picture without a mask pass of its own.
QImage decodeRounded(const QString &path, const QSize &size, double cornerRatio)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.size().isValid() || size.isEmpty())
        return reader.read();
    const QSize filled = reader.size().scaled(size, Qt::KeepAspectRatioByExpanding);
    reader.setScaledSize(filled);
    reader.setScaledClipRect(
        QRect(QPoint((filled.width() - size.width()) / 2, (filled.height() - size.height()) / 2), size));
    const QImage picture = reader.read();
    if (picture.isNull())
        return picture;
    return withRoundedCorners(picture, cornerRatio * picture.width());
}

using Decoder = std::function<QImage(const QString &path, const QSize &requestedSize)>;

class NetworkImageResponse;

// What a load shares with its response. The load runs on the cache's thread and can outlive the
// response: the engine cancels a response it no longer needs (also when it goes itself), and the
// response then deletes itself without waiting for the download.
struct ResponseLink {
    std::mutex mutex;
    NetworkImageResponse *response = nullptr;
};

// Responses asked for and not yet finished or cancelled: one count for each link that still holds its
// response.
std::atomic<int> pendingResponses{0};

NetworkImageResponse *releaseResponse(ResponseLink &link)
{
    NetworkImageResponse *response = std::exchange(link.response, nullptr);
    if (response)
        --pendingResponses;
    return response;
}

// Asked for on the image loader's thread; the cache is reached on its own thread and the image is
// decoded on a worker. The engine deletes a finished response; a cancelled one that has not finished
// deletes itself, and finishes no more.
class NetworkImageResponse final : public QQuickImageResponse {
public:
    NetworkImageResponse(NetworkImageCache &cache, QUrl url, QSize requestedSize, Decoder decoder,
                         std::optional<QString> memoryKey = std::nullopt)
        : m_link(std::make_shared<ResponseLink>())
    {
        m_link->response = this;
        ++pendingResponses;
        // Made on the image loader's thread, the request is read on the cache's.
        thread_handover::handOver(m_link.get());
        QMetaObject::invokeMethod(
            &cache,
            [&cache, url = std::move(url), requestedSize, decoder = std::move(decoder), memoryKey = std::move(memoryKey),
             link = m_link] {
                thread_handover::takeOver(link.get());
                load(cache, url, requestedSize, decoder, memoryKey, link);
            },
            Qt::QueuedConnection);
    }

    ~NetworkImageResponse() override
    {
        const std::lock_guard lock(m_link->mutex);
        releaseResponse(*m_link);
    }

    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }

    void cancel() override
    {
        const std::lock_guard lock(m_link->mutex);
        if (!releaseResponse(*m_link))
            return;
        deleteLater();
    }

private:
    // `memoryKey`: where an image decoded ahead of the view may already wait.
    static QCoro::Task<> load(NetworkImageCache &cache, QUrl url, QSize requestedSize, Decoder decoder,
                              std::optional<QString> memoryKey, std::shared_ptr<ResponseLink> link)
    {
        QImage image;
        QString error;
        try {
            if (memoryKey)
                image = DecodedImageMemoryCache::instance().find(*memoryKey).value_or(QImage());
            if (image.isNull()) {
                const QString path = co_await cache.getImageFile(url);
                image = co_await runOnWorker(decoder, path, requestedSize);
            }
            if (image.isNull())
                error = QStringLiteral("The image could not be decoded");
        } catch (const AppException &failure) {
            error = failure.message();
        }
        const std::lock_guard lock(link->mutex);
        if (NetworkImageResponse *response = releaseResponse(*link)) {
            response->m_image = image;
            response->m_error = error;
            emit response->finished();
        }
    }

    std::shared_ptr<ResponseLink> m_link;
    QImage m_image;
    QString m_error;
};

} // namespace

QQuickImageResponse *NetworkImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    if (m_shape == Shape::asIs) {
        const QUrl url(QUrl::fromPercentEncoding(id.toUtf8()));
        return new NetworkImageResponse(m_cache, url, requestedSize, decodeImageFile,
                                        DecodedImageMemoryCache::keyFor(url, requestedSize));
    }
    const double cornerRatio = id.section(QLatin1Char('/'), 0, 0).toDouble();
    const QUrl url(QUrl::fromPercentEncoding(id.section(QLatin1Char('/'), 1).toUtf8()));
    return new NetworkImageResponse(m_cache, url, requestedSize, [cornerRatio](const QString &path, const QSize &size) {
        return decodeRounded(path, size, cornerRatio);
    });
}

int NetworkImageProvider::pendingImages()
{
    return pendingResponses;
}

void installNetworkImageProviders(QQmlEngine &engine)
{
    engine.addImageProvider(kDefaultProviderId, new NetworkImageProvider(AppDefaultImageCache::instance()));
    engine.addImageProvider(kLogoProviderId, new NetworkImageProvider(ImageCacheManager::instance()));
    engine.addImageProvider(kRoundedProviderId, new NetworkImageProvider(AppDefaultImageCache::instance(),
                                                                         NetworkImageProvider::Shape::rounded));
}

QString ImageSources::cached(const QString &address)
{
    return sourceFor(kDefaultProviderId, address);
}

QString ImageSources::logo(const QString &address)
{
    return sourceFor(kLogoProviderId, address);
}

QString ImageSources::rounded(const QString &address, double cornerRatio)
{
    // The corner ratio leads the id, before the address.
    return sourceFor(kRoundedProviderId + QLatin1Char('/') + QString::number(cornerRatio, 'f', 4), address);
}
