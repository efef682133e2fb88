/*
 * Serves network images from files on disk and downloads them when no fresh copy exists. A request
 * is answered from its record or joins the one fetch for its address; the fetch takes a slot,
 * downloads, stores a record and wakes its callers, who read the outcome from the shared object.
 * Records live in memory and reach a JSON file through a delayed timer. No lock guards this state,
 * so calls belong on the object's own thread.
 */
#include "core/cache/network_image_cache.h"

#include "core/errors/app_exception.h"
#include "core/services/diagnostics_service.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>

#include <QCoro/QCoroNetworkReply>

#include <optional>

namespace {

// A stuck server must not hold one of the few fetch slots for ever.
constexpr std::chrono::milliseconds kFetchTimeout = std::chrono::seconds(30);
// Records are written in one go shortly after a burst of downloads.
constexpr std::chrono::milliseconds kSaveDelay = std::chrono::seconds(2);
const QString kCategory = QStringLiteral("NETWORK");

QString keyOf(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}

// The hash gives a 64-character name whatever the address contains, and loadRecords can check a
// stored name by computing it again.
QString fileNameOf(const QString &key)
{
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

NetworkException failureOf(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status is looked at first, because Qt also sets a reply error for answers such as 404,
    // which would otherwise read as a connection failure.
    if (status.isValid() && status.toInt() >= 300)
        return NetworkException(QStringLiteral("Image download failed with HTTP %1").arg(status.toInt()),
                                QStringLiteral("HTTP_ERROR"), status.toInt());
    if (reply.error() == QNetworkReply::OperationCanceledError || reply.error() == QNetworkReply::TimeoutError)
        return NetworkException(QStringLiteral("Image download timed out"), QStringLiteral("TIMEOUT"));
    return NetworkException(QStringLiteral("Image download failed: ") + reply.errorString(),
                            QStringLiteral("CONNECTION_ERROR"));
}

// A reply is often let go inside its own finished signal, where deleting it at once breaks the network
// access; it is silenced and deleted once the event loop is back.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const
    {
        reply->disconnect();
        reply->deleteLater();
    }
};

} // namespace

// One download in flight, shared by every caller that asks for the same address meanwhile.
class NetworkImageCache::Fetch final : public QObject {
    Q_OBJECT

public:
    // Set before the callers are woken. A fetch may end before its first caller gets to wait, and
    // that caller must then not wait for a wake-up that is already past.
    bool done = false;
    // The download's reply while it runs.
    QPointer<QNetworkReply> reply;
    QString path;
    // While this is empty after the end, path holds the stored file.
    std::optional<NetworkException> failure;
    CoroutineWaitList callers;

signals:
    void progress(qint64 received, qint64 total);
};

NetworkImageCache::NetworkImageCache(NetworkImageCacheConfig config, QString rootDirectory, Clock &clock,
                                     QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_rootDirectory(std::move(rootDirectory))
    , m_clock(clock)
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelay);
    connect(&m_saveTimer, &QTimer::timeout, this, &NetworkImageCache::saveRecords);
    loadRecords();
}

NetworkImageCache::~NetworkImageCache()
{
    // Waiting fetches are ended first, while the members they use still exist; a pending save is
    // then written here, as the timer will not fire again.
    closeDownloads();
    if (m_saveTimer.isActive())
        saveRecords();
}

void NetworkImageCache::closeDownloads()
{
    // Raised before anything resumes, so a fetch woken below fails as closed instead of starting a
    // download.
    m_closing = true;
    m_slotWaiters.resumeAllNow();
    // A copy, since a fetch that ends removes itself from m_fetches, possibly during this loop.
    const QList<std::shared_ptr<Fetch>> fetches = m_fetches.values();
    for (const std::shared_ptr<Fetch> &fetch : fetches) {
        if (fetch->reply)
            fetch->reply->abort();
    }
}

// Gives the path of a fresh file, else of a new download, else of the expired copy when the
// download fails. A record whose file has vanished counts as absent.
QCoro::Task<QString> NetworkImageCache::getImageFile(QUrl url, ProgressCallback onProgress)
{
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw NetworkException(QStringLiteral("Unsupported image address"), QStringLiteral("UNKNOWN"));
    const QString key = keyOf(url);
    const auto record = m_records.find(key);
    const bool cached = record != m_records.end() && QFile::exists(filePath(record->fileName));
    if (cached) {
        // An expired copy is touched too, which makes it a less likely victim of eviction while
        // its replacement loads.
        record->touchedMs = m_clock.nowMs();
        scheduleSave();
        if (m_clock.nowMs() < record->validTillMs)
            co_return filePath(record->fileName);
    }
    // Kept as a path because other fetches may insert or erase records during the wait, which
    // would invalidate the iterator.
    const QString stalePath = cached ? filePath(record->fileName) : QString();

    std::shared_ptr<Fetch> fetch = m_fetches.value(key);
    if (!fetch) {
        fetch = std::make_shared<Fetch>();
        // Entered before runFetch is called: that coroutine runs at once up to its first wait and
        // may already remove the entry before it returns.
        m_fetches.insert(key, fetch);
        runFetch(fetch, url);
    }
    QMetaObject::Connection progressConnection;
    if (onProgress)
        progressConnection = connect(fetch.get(), &Fetch::progress, this, onProgress);
    if (!fetch->done)
        co_await fetch->callers.wait();
    disconnect(progressConnection);

    // Copied: a returned member would be moved out of the fetch that other callers still read.
    if (!fetch->failure)
        co_return QString(fetch->path);
    // The expired copy may have been evicted or cleared during the wait, so its file is looked up
    // again.
    if (!stalePath.isEmpty() && QFile::exists(stalePath))
        co_return stalePath;
    throw *fetch->failure;
}

// Download failures are kept in the fetch rather than thrown, since nobody awaits this coroutine;
// the callers throw them from there.
QCoro::Task<> NetworkImageCache::runFetch(std::shared_ptr<Fetch> fetch, QUrl url)
{
    // A fetch that waited is handed the slot of the one that ended, so the count stays as it is.
    if (m_activeFetches >= m_config.maxConcurrentFetches && !m_closing)
        co_await m_slotWaiters.wait();
    else
        ++m_activeFetches;
    const QString key = keyOf(url);
    const NetworkException closed(QStringLiteral("Image downloads are closed"), QStringLiteral("UNKNOWN"));
    try {
        if (m_closing)
            throw closed;
        fetch->path = co_await download(url, fileNameOf(key), *fetch);
        store(key, fileNameOf(key));
    } catch (const NetworkException &failure) {
        // An abort by closeDownloads would otherwise read as a time-out.
        fetch->failure = m_closing ? closed : failure;
        if (!m_closing)
            diagnostics().warning(kCategory, QStringLiteral("[ImageCache] %1: %2").arg(m_config.key, failure.message()));
    }
    // With a limit of 10, the eleventh fetch waits and takes over when one ends. The count stays
    // at 10 until its queued resumption runs, so a newcomer cannot take the slot in between.
    if (m_slotWaiters.isEmpty())
        --m_activeFetches;
    else
        m_slotWaiters.resumeFirst(this);
    // Removed before the callers resume, so a later request starts afresh instead of joining a
    // fetch that is over.
    m_fetches.remove(key);
    fetch->done = true;
    // Queued resumptions would be dropped with this object, leaving the callers suspended.
    if (m_closing)
        fetch->callers.resumeAllNow();
    else
        fetch->callers.resumeAll(this);
}

QCoro::Task<QString> NetworkImageCache::download(const QUrl &url, const QString &fileName, Fetch &fetch)
{
    QDir().mkpath(filePath(QString()));
    // The target stays untouched until commit(), so a broken download leaves an expired copy
    // readable.
    QSaveFile file(filePath(fileName));
    if (!file.open(QIODevice::WriteOnly))
        throw NetworkException(QStringLiteral("Image cache folder is not writable"), QStringLiteral("UNKNOWN"));

    QNetworkRequest request(url);
    // Limits the time without any data passing, not the length of the whole download.
    request.setTransferTimeout(int(kFetchTimeout.count()));
    // Declared after the file and so released before it: the deleter disconnects the reply, and
    // readyRead can no longer write to a file that is gone.
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(m_network.get(request));
    fetch.reply = reply.get();
    connect(reply.get(), &QNetworkReply::downloadProgress, &fetch, &Fetch::progress);
    connect(reply.get(), &QNetworkReply::readyRead, &fetch, [&file, &reply] { file.write(reply->readAll()); });
    co_await reply.get();
    // Picks up what arrived after the last readyRead.
    file.write(reply->readAll());

    if (reply->error() != QNetworkReply::NoError)
        throw failureOf(*reply);
    // An empty body must not replace a usable copy.
    if (file.size() == 0)
        throw NetworkException(QStringLiteral("Image download was empty"), QStringLiteral("HTTP_ERROR"),
                               reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    if (!file.commit())
        throw NetworkException(QStringLiteral("Image could not be stored"), QStringLiteral("UNKNOWN"));
    co_return file.fileName();
}

QString NetworkImageCache::filePath(const QString &fileName) const
{
    // An empty name gives the cache's folder itself.
    return m_rootDirectory + QLatin1Char('/') + m_config.key + QLatin1Char('/') + fileName;
}

void NetworkImageCache::store(const QString &key, const QString &fileName)
{
    const qint64 now = m_clock.nowMs();
    const qint64 staleAfterMs = std::chrono::duration_cast<std::chrono::milliseconds>(m_config.stalePeriod).count();
    // Replaces the record of the same address, so a refresh renews both times. A stale period of 7
    // days adds 604800000 ms.
    m_records.insert(key, Record{fileName, now + staleAfterMs, now});
    evictBeyondLimit();
    scheduleSave();
}

void NetworkImageCache::evictBeyondLimit()
{
    while (m_records.size() > m_config.maxObjects) {
        auto oldest = m_records.begin();
        for (auto it = m_records.begin(); it != m_records.end(); ++it)
            if (it->touchedMs < oldest->touchedMs)
                oldest = it;
        QFile::remove(filePath(oldest->fileName));
        m_records.erase(oldest);
    }
}

// The records are cleared and saved even when some files could not be removed; the result speaks
// of the folder alone.
bool NetworkImageCache::emptyCache()
{
    const bool removed = QDir(filePath(QString())).removeRecursively();
    m_records.clear();
    saveRecords();
    return removed;
}

void NetworkImageCache::loadRecords()
{
    // The record file lies beside the image folder, not in it. When it is missing or is not valid
    // JSON, the cache starts empty.
    QFile file(m_rootDirectory + QLatin1Char('/') + m_config.key + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonArray records =
        QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("records")).toArray();
    for (const QJsonValue &value : records) {
        const QJsonObject record = value.toObject();
        const QString fileName = record.value(QLatin1String("file")).toString();
        // Only names this cache made are used, so a damaged store cannot point outside its folder.
        if (fileName.size() != 64 || fileName != fileNameOf(record.value(QLatin1String("url")).toString()) ||
            !QFile::exists(filePath(fileName)))
            continue;
        // JSON numbers are doubles, which hold millisecond times such as 1700000000000 exactly.
        m_records.insert(record.value(QLatin1String("url")).toString(),
                         Record{fileName, qint64(record.value(QLatin1String("validTill")).toDouble()),
                                qint64(record.value(QLatin1String("touched")).toDouble())});
    }
    // Applies the present limit to records saved under a larger one.
    evictBeyondLimit();
}

void NetworkImageCache::saveRecords()
{
    // Direct callers may come while a save is pending; this write covers it.
    m_saveTimer.stop();
    QJsonArray records;
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it)
        records.append(QJsonObject{{QStringLiteral("url"), it.key()},
                                   {QStringLiteral("file"), it->fileName},
                                   {QStringLiteral("validTill"), double(it->validTillMs)},
                                   {QStringLiteral("touched"), double(it->touchedMs)}});
    QDir().mkpath(m_rootDirectory);
    QSaveFile file(m_rootDirectory + QLatin1Char('/') + m_config.key + QStringLiteral(".json"));
    // On failure the previous record file stays in place and the records remain in memory.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("records"), records}}).toJson(QJsonDocument::Compact)) <
            0 ||
        !file.commit())
        diagnostics().warning(kCategory,
                              QStringLiteral("[ImageCache] %1: records could not be saved").arg(m_config.key));
}

void NetworkImageCache::scheduleSave()
{
    // A running timer is not restarted, so steady use cannot put off the save: changes at 0 s and
    // 1.5 s are both written at 2 s.
    if (!m_saveTimer.isActive())
        m_saveTimer.start();
}

#include "network_image_cache.moc"
