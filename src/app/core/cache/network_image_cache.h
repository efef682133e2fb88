#pragma once

// An on-disk cache of network images: each address is downloaded once into a file, kept while fresh, and
// the least recently used files give way beyond the object limit. Downloads go through the cache's own
// network access, so they never carry the backend's headers, and one address is fetched once at a time.
#include "core/cache/coroutine_wait_list.h"
#include "core/utils/clock.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

struct NetworkImageCacheConfig {
    // Names the folder of the files and the JSON store of their records.
    QString key;
    std::chrono::seconds stalePeriod;
    int maxObjects;
    int maxConcurrentFetches;
};

class NetworkImageCache final : public QObject {
    Q_OBJECT

public:
    using ProgressCallback = std::function<void(qint64 received, qint64 total)>;

    // Files and records live under `rootDirectory`.
    NetworkImageCache(NetworkImageCacheConfig config, QString rootDirectory, Clock &clock, QObject *parent = nullptr);
    ~NetworkImageCache() override;

    // The local file of the image at `url` (http or https): the cached file while it is fresh, else a
    // new download. A stale file is still answered when its refresh fails. Throws NetworkException when
    // there is no file to answer.
    QCoro::Task<QString> getImageFile(QUrl url, ProgressCallback onProgress = {});
    // Deletes every file and record; false when some file could not be deleted.
    bool emptyCache();

    // Ends every download in flight, failed; each waiting caller is resumed before this returns, since
    // the event loop that would resume it later may be gone for good.
    void closeDownloads();

    int objectCount() const { return int(m_records.size()); }
    const NetworkImageCacheConfig &config() const { return m_config; }

private:
    struct Record {
        QString fileName;
        qint64 validTillMs = 0;
        qint64 touchedMs = 0;
    };
    class Fetch;

    QCoro::Task<> runFetch(std::shared_ptr<Fetch> fetch, QUrl url);
    QCoro::Task<QString> download(const QUrl &url, const QString &fileName, Fetch &fetch);
    QString filePath(const QString &fileName) const;
    void store(const QString &key, const QString &fileName);
    void evictBeyondLimit();
    void loadRecords();
    void saveRecords();
    void scheduleSave();

    NetworkImageCacheConfig m_config;
    QString m_rootDirectory;
    Clock &m_clock;
    QNetworkAccessManager m_network;
    QHash<QString, Record> m_records;
    QHash<QString, std::shared_ptr<Fetch>> m_fetches;
    int m_activeFetches = 0;
    bool m_closing = false;
    CoroutineWaitList m_slotWaiters;
    QTimer m_saveTimer;
};
