/*
 * Keeps now/next pairs by profile and channel and fills the gaps through a loader.
 * loadEpgNowNextWithMemoryCache() splits the ids into fresh and missing, loads only the missing
 * ones, stores them and merges both parts. The generation counter links it to clear(): an answer
 * that was under way during a clear still goes to its caller but not into the cache.
 */
#include "features/epg/providers/epg_now_next_memory_cache.h"

#include <algorithm>
#include <vector>

EpgNowNextMemoryCache::Pairs EpgNowNextMemoryCache::readFresh(const QList<qint64> &ids, const QDateTime &time,
                                                              std::optional<qint64> profileId)
{
    Pairs fresh;
    for (const qint64 id : ids) {
        const auto found = m_entries.find({profileId, id});
        if (found == m_entries.end())
            continue;
        // An entry 60 seconds old still serves, one of 61 is erased. A `time` before storedAt
        // gives a negative age and counts as fresh.
        if (found->second.storedAt.secsTo(time) <= kMaxAge.count())
            fresh.insert(id, found->second.pair);
        else
            m_entries.erase(found);
    }
    return fresh;
}

QList<qint64> EpgNowNextMemoryCache::missingChannelIds(const QList<qint64> &ids, const QDateTime &time,
                                                       std::optional<qint64> profileId)
{
    // This goes through readFresh(), so asking what is missing also erases the stale entries among
    // `ids`.
    const Pairs fresh = readFresh(ids, time, profileId);
    QList<qint64> missing;
    for (const qint64 id : ids)
        if (!fresh.contains(id))
            missing.append(id);
    return missing;
}

void EpgNowNextMemoryCache::putAll(const QDateTime &time, const Pairs &pairs, std::optional<qint64> profileId)
{
    // Existing entries are overwritten and their age starts again from `time`. The bound is
    // checked once after the whole batch, so the map may exceed it for a moment.
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it)
        m_entries[{profileId, it.key()}] = Entry{it.value(), time};
    if (size() > kMaxEntries)
        evictOldest();
}

void EpgNowNextMemoryCache::clear()
{
    m_entries.clear();
    // Without this step a load started before the clear would put its outdated pairs back.
    ++m_generation;
}

void EpgNowNextMemoryCache::evictOldest()
{
    std::vector<std::pair<QDateTime, Key>> byAge;
    byAge.reserve(m_entries.size());
    for (const auto &[key, entry] : m_entries)
        byAge.emplace_back(entry.storedAt, key);
    // Must be called only above the bound, or the excess would be negative. With 20003 entries it
    // is 3.
    const auto excess = static_cast<std::ptrdiff_t>(byAge.size()) - kMaxEntries;
    // Moves the oldest `excess` entries to the front without sorting the rest, which is enough to
    // erase them.
    std::nth_element(byAge.begin(), byAge.begin() + excess, byAge.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto it = byAge.begin(); it != byAge.begin() + excess; ++it)
        m_entries.erase(it->second);
}

QCoro::Task<EpgNowNextMemoryCache::Pairs> loadEpgNowNextWithMemoryCache(EpgNowNextMemoryCache &cache, QList<qint64> ids,
                                                                       EpgNowNextMemoryCache::Loader loader,
                                                                       QDateTime requestTime,
                                                                       std::optional<qint64> profileId)
{
    if (ids.isEmpty())
        co_return EpgNowNextMemoryCache::Pairs();
    const EpgNowNextMemoryCache::Pairs fresh = cache.readFresh(ids, requestTime, profileId);
    // Uses the same requestTime as the read above, with no suspension between the two, so each id
    // is either in `fresh` or in `missing`.
    const QList<qint64> missing = cache.missingChannelIds(ids, requestTime, profileId);
    if (missing.isEmpty())
        co_return fresh;
    // Must be taken before the co_await: if it is 4 here and a clear makes it 5 during the load,
    // the pairs are not stored.
    const quint64 generation = cache.generation();
    // An exception from the loader leaves here, before anything is stored.
    const EpgNowNextMemoryCache::Pairs loaded = co_await loader(missing);
    if (cache.generation() == generation)
        cache.putAll(requestTime, loaded, profileId);
    EpgNowNextMemoryCache::Pairs result;
    // An id that the loader returned no pair for is left out of the result.
    for (const qint64 id : ids) {
        if (const auto hit = fresh.constFind(id); hit != fresh.constEnd())
            result.insert(id, *hit);
        else if (const auto got = loaded.constFind(id); got != loaded.constEnd())
            result.insert(id, *got);
    }
    co_return result;
}
