#pragma once

// Now and next programmes of any set of channels for the views: `epgNowNextBatchProvider`, one holder
// per NowNextQuery, kept 60 s after its last listener and read through the process-wide memory cache
// (`epgNowNextMemoryCacheProvider`). Both follow the guide's refresh dependencies: the cache empties and
// every batch reads again.
#include "core/concurrency/shared_task.h"
#include "core/providers/provider.h"
#include "features/epg/domain/epg_guide_queries_types.h"
#include "features/epg/domain/now_next_query.h"
#include "features/epg/providers/epg_now_next_memory_cache.h"

#include <QObject>

#include <memory>

class EpgRefreshDependencies;

// What the batches read: the guide store's now/next query.
class EpgNowNextReader : public QObject {
    Q_OBJECT

public:
    // One entry per channel asked for, empty pairs included.
    virtual QCoro::Task<QHash<qint64, NowNextPair>> getNowNextForChannels(QSet<qint64> channelIds,
                                                                          std::optional<qint64> profileId) = 0;
};

// The application's reader; none before the guide store is registered.
EpgNowNextReader *registeredNowNextReader();

class EpgNowNextBatch : public QObject {
    Q_OBJECT

public:
    // Without a cache, every read goes to the reader.
    EpgNowNextBatch(ProviderContainer &container, NowNextQuery query, EpgNowNextReader *reader,
                    EpgNowNextMemoryCache *cache);
    ~EpgNowNextBatch() override;

    // None while the first answer loads or after a failure.
    const std::optional<QHash<qint64, NowNextPair>> &value() const { return m_value; }
    bool failed() const { return m_failed; }
    SharedTask<> current() const { return m_current; }

signals:
    void changed();

private:
    void recompute();
    QCoro::Task<> compute(quint64 generation);

    ProviderContainer &m_container;
    NowNextQuery m_query;
    EpgNowNextReader *m_reader;
    EpgNowNextMemoryCache *m_cache;
    std::optional<QHash<qint64, NowNextPair>> m_value;
    bool m_failed = false;
    SharedTask<> m_current;
    quint64 m_generation = 0;
    std::unique_ptr<EpgRefreshDependencies> m_refresh;
};

extern const Provider<EpgNowNextMemoryCache> epgNowNextMemoryCacheProvider;
extern const ProviderFamily<EpgNowNextBatch, NowNextQuery> epgNowNextBatchProvider;
