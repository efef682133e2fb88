#pragma once

// A small cache that keeps its most recently stored entries: storing a key moves it last, and the
// first entries go once the cache holds more than its limit.
#include <QList>

#include <optional>
#include <utility>

template<typename Key, typename Value>
class SportsRecentCache {
public:
    explicit SportsRecentCache(qsizetype limit)
        : m_limit(limit)
    {
    }
    void put(const Key &key, Value value)
    {
        m_entries.removeIf([&](const auto &entry) { return entry.first == key; });
        m_entries.append({key, std::move(value)});
        while (m_entries.size() > m_limit)
            m_entries.removeFirst();
    }
    std::optional<Value> find(const Key &key) const
    {
        for (const auto &entry : m_entries) {
            if (entry.first == key)
                return entry.second;
        }
        return std::nullopt;
    }

private:
    qsizetype m_limit;
    QList<std::pair<Key, Value>> m_entries;
};
