#pragma once

// The one process-wide cache of now/next pairs, per profile and channel. An entry serves for 60 s from
// the start of the request that loaded it; older entries leave when read, and a guide refresh empties it.
// A load that a refresh overtook is never stored (its pairs predate the change), and the number of
// entries is bounded: past the bound the oldest leave first.
#include "features/epg/domain/epg_guide_queries_types.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <map>
#include <optional>

class EpgNowNextMemoryCache : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kMaxAge{60};
    static constexpr int kMaxEntries = 20000;

    using Pairs = QHash<qint64, NowNextPair>;
    using Loader = std::function<QCoro::Task<Pairs>(QList<qint64> missingIds)>;

    // The fresh pairs among `ids`; stale entries met on the way are removed.
    Pairs readFresh(const QList<qint64> &ids, const QDateTime &time, std::optional<qint64> profileId);
    QList<qint64> missingChannelIds(const QList<qint64> &ids, const QDateTime &time, std::optional<qint64> profileId);
    void putAll(const QDateTime &time, const Pairs &pairs, std::optional<qint64> profileId);
    void clear();
    int size() const { return static_cast<int>(m_entries.size()); }
    // Moves on every clear; a load compares it before and after to know whether a refresh overtook it.
    quint64 generation() const { return m_generation; }

private:
    struct Entry {
        NowNextPair pair;
        QDateTime storedAt;
    };
    using Key = std::pair<std::optional<qint64>, qint64>;

    void evictOldest();

    std::map<Key, Entry> m_entries;
    quint64 m_generation = 0;
};

// The pairs of `ids`: fresh ones from the cache, the missing ones through one call of `loader`, stored
// with `requestTime` unless the cache was cleared meanwhile. A failed load stores nothing and fails.
QCoro::Task<EpgNowNextMemoryCache::Pairs> loadEpgNowNextWithMemoryCache(EpgNowNextMemoryCache &cache, QList<qint64> ids,
                                                                       EpgNowNextMemoryCache::Loader loader,
                                                                       QDateTime requestTime,
                                                                       std::optional<qint64> profileId);
