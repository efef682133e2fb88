#pragma once

// The first position of each de-duplication key of a large incoming list. A hash of QStrings costs
// about ninety bytes a key (the node, the string's own allocation and its header); here the keys lie
// one after the other in one buffer and the table holds only their numbers, some forty bytes a key.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// Texts one after the other in one buffer, by number.
class CatalogKeyTexts {
public:
    void reserve(qsizetype count, qsizetype chars);
    void append(QStringView text);
    QStringView at(size_t number) const;
    size_t size() const { return m_ends.size(); }
    qsizetype chars() const { return m_text.size(); }

private:
    QString m_text;
    // Where each text ends in `m_text`.
    std::vector<std::uint32_t> m_ends;
};

// The keys of a run of entries, as a worker makes them for its part of a list before they are indexed
// in list order.
class CatalogKeyRun {
public:
    // The next entry's key; a null key for an entry that has none.
    void append(const QString &key);
    qsizetype size() const { return qsizetype(m_keys.size()); }
    qsizetype keyed() const { return m_keyed; }
    qsizetype chars() const { return m_keys.chars(); }
    bool hasKey(qsizetype index) const { return m_hasKey[size_t(index)]; }
    // The key of the `index`th entry of the run, when it has one.
    QStringView keyAt(qsizetype index) const { return m_keys.at(size_t(index)); }

private:
    // An entry without a key holds an empty text.
    CatalogKeyTexts m_keys;
    std::vector<bool> m_hasKey;
    qsizetype m_keyed = 0;
};

class CatalogKeyIndex {
public:
    using Hasher = size_t (*)(QStringView key);

    // `hasher` is for tests that need keys whose hashes collide.
    explicit CatalogKeyIndex(Hasher hasher = &CatalogKeyIndex::defaultHash);

    // Room for `keys` keys of `chars` characters in all, so that a known list is stored without growth.
    void reserve(qsizetype keys, qsizetype chars);
    // The position stored for `key`, or -1.
    qsizetype find(QStringView key) const;
    // Stores `position` for `key` unless the key is there already; gives the position the key has.
    qsizetype insert(QStringView key, qsizetype position);
    qsizetype size() const { return qsizetype(m_positions.size()); }

    static size_t defaultHash(QStringView key);

private:
    static constexpr std::uint32_t kEmpty = 0;

    // The slot that holds `key`, or the empty slot where it would go.
    size_t slotOf(QStringView key) const;
    void rehash(size_t tableSize);

    Hasher m_hasher;
    // By key number.
    CatalogKeyTexts m_keys;
    std::vector<qsizetype> m_positions;
    // Key number + 1 for each taken slot; open addressing with linear probing.
    std::vector<std::uint32_t> m_slots;
};
