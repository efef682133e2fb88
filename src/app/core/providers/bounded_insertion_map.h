#pragma once

// A small map that keeps its keys in the order they were first inserted and, once full, forgets the
// key inserted first to make room for a new one. Replacing the value of a key keeps its place.
#include <QList>
#include <QPair>

#include <optional>

template <typename K, typename V> class BoundedInsertionMap {
public:
    explicit BoundedInsertionMap(int maximumSize)
        : m_maximumSize(maximumSize)
    {
    }

    const V *find(const K &key) const
    {
        for (const auto &entry : m_entries)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }

    void set(const K &key, V value)
    {
        for (auto &entry : m_entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        if (m_entries.size() >= m_maximumSize)
            m_entries.removeFirst();
        m_entries.append({key, std::move(value)});
    }

    void remove(const K &key)
    {
        m_entries.removeIf([&](const auto &entry) { return entry.first == key; });
    }
    int size() const { return int(m_entries.size()); }

private:
    int m_maximumSize;
    QList<QPair<K, V>> m_entries;
};
