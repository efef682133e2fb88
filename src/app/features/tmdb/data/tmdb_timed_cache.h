#pragma once

// A value remembered for 24 hours, and the bound that keeps a map of them at 200 entries: expired
// entries go first, then the oldest.
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <map>
#include <vector>

template <typename T> struct TmdbTimedCache {
    static constexpr qint64 kLifetimeMs = 24LL * 3600 * 1000;
    static constexpr std::size_t kMaxEntries = 200;

    T value;
    QDateTime storedAt;

    bool isValid(const QDateTime &now) const { return storedAt.msecsTo(now) < kLifetimeMs; }
};

template <typename Key, typename T> void pruneTmdbCache(std::map<Key, TmdbTimedCache<T>> &cache, const QDateTime &now)
{
    if (cache.size() <= TmdbTimedCache<T>::kMaxEntries)
        return;
    std::erase_if(cache, [&](const auto &entry) { return !entry.second.isValid(now); });
    if (cache.size() <= TmdbTimedCache<T>::kMaxEntries)
        return;
    std::vector<std::pair<QDateTime, Key>> byAge;
    for (const auto &[key, entry] : cache)
        byAge.emplace_back(entry.storedAt, key);
    std::stable_sort(byAge.begin(), byAge.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 0; cache.size() > TmdbTimedCache<T>::kMaxEntries; ++i)
        cache.erase(byAge[i].second);
}
