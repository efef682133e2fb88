#pragma once

// The first position of each de-duplication key of a large incoming list. A hash of QStrings costs
// about ninety bytes a key (the node, the string's own allocation and its header); here the keys lie
// one after the other in one buffer and the table holds only their numbers, some forty bytes a key.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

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

    QStringView keyAt(std::uint32_t number) const;
    // The slot that holds `key`, or the empty slot where it would go.
    size_t slotOf(QStringView key) const;
    void rehash(size_t tableSize);

    Hasher m_hasher;
    QString m_text;
    // Where each key ends in `m_text`, by key number.
    std::vector<std::uint32_t> m_ends;
    std::vector<qsizetype> m_positions;
    // Key number + 1 for each taken slot; open addressing with linear probing.
    std::vector<std::uint32_t> m_slots;
};
