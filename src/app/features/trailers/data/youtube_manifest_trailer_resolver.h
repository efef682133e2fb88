#pragma once

// Resolves trailer keys to streams: one extraction per key shared by all its callers, each caller
// known by its request token; the last caller to leave stops the extraction. Successful results are
// kept for a while. Lives on the UI loop.
#include "core/concurrency/shared_task.h"
#include "features/trailers/data/trailer_extraction_worker.h"
#include "features/trailers/domain/trailer_stream_resolver.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>

class Clock;

class YoutubeManifestTrailerResolver final : public QObject, public TrailerStreamResolver {
    Q_OBJECT

public:
    using WorkerFactory = std::function<std::shared_ptr<TrailerExtractionWorker>()>;
    using Extract = std::function<QCoro::Task<std::optional<TrailerStream>>(QString key)>;

    struct Options {
        std::chrono::milliseconds cacheTtl = std::chrono::seconds(300);
        // Measured on the UI loop from the start of an extraction.
        std::chrono::milliseconds timeout = std::chrono::seconds(15);
        WorkerFactory workerFactory;
        // Used instead of a worker when set.
        Extract extract;
        Clock *clock = nullptr;
    };

    explicit YoutubeManifestTrailerResolver(Options options, QObject *parent = nullptr);
    ~YoutubeManifestTrailerResolver() override;

    QCoro::Task<std::optional<TrailerStream>> resolve(QString key, TrailerRequestToken token) override;
    void evict(const QString &key) override;
    void abandon(const QString &key, TrailerRequestToken token) override;

private:
    struct CacheEntry {
        TrailerStream stream;
        QDateTime expiresAt;
    };

    QCoro::Task<std::optional<TrailerStream>> extract(QString key);
    QCoro::Task<std::optional<TrailerStream>> extractInBackground(QString key);
    void purgeExpired();
    void forgetExtraction(const QString &key, const SharedTask<std::optional<TrailerStream>> &extraction);

    Options m_options;
    Clock &m_clock;
    QHash<QString, CacheEntry> m_cache;
    QHash<QString, SharedTask<std::optional<TrailerStream>>> m_inFlight;
    QHash<QString, std::shared_ptr<TrailerExtractionWorker>> m_workers;
    QHash<QString, QSet<TrailerRequestToken>> m_requesters;
};
