#pragma once

// Small in-memory caches that forget the least recently used entry once they are full. Every
// operation takes constant time.
#include <QHash>

#include <list>
#include <optional>

template<typename K, typename V>
class BoundedLruMap {
public:
    explicit BoundedLruMap(int maximumSize) : m_maximumSize(maximumSize) {}

    // The value, now the most recently used; none when absent.
    std::optional<V> get(const K &key)
    {
        const auto it = m_index.constFind(key);
        if (it == m_index.cend())
            return std::nullopt;
        m_entries.splice(m_entries.end(), m_entries, *it);
        return (*it)->second;
    }

    void set(const K &key, V value)
    {
        if (const auto it = m_index.constFind(key); it != m_index.cend()) {
            m_entries.erase(*it);
            m_index.erase(it);
        }
        m_index.insert(key, m_entries.insert(m_entries.end(), {key, std::move(value)}));
        while (length() > m_maximumSize) {
            m_index.remove(m_entries.front().first);
            m_entries.pop_front();
        }
    }

    // Presence only: the entry's place in line does not change.
    bool containsKey(const K &key) const { return m_index.contains(key); }
    int length() const { return static_cast<int>(m_index.size()); }
    void clear()
    {
        m_index.clear();
        m_entries.clear();
    }

private:
    using Entries = std::list<std::pair<K, V>>;

    int m_maximumSize;
    // Oldest first.
    Entries m_entries;
    QHash<K, typename Entries::iterator> m_index;
};

template<typename T>
class BoundedLruSet {
public:
    explicit BoundedLruSet(int maximumSize) : m_maximumSize(maximumSize) {}

    void add(const T &value) { members().set(value, true); }
    // Membership; a member becomes the most recently used.
    bool contains(const T &value) { return m_members && m_members->get(value).has_value(); }
    int length() const { return m_members ? m_members->length() : 0; }
    void clear()
    {
        if (m_members)
            m_members->clear();
    }

private:
    BoundedLruMap<T, bool> &members()
    {
        if (!m_members)
            m_members.emplace(m_maximumSize);
        return *m_members;
    }

    int m_maximumSize;
    std::optional<BoundedLruMap<T, bool>> m_members;
};
