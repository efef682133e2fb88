/*
 * Maps each distinct key to the position it was first inserted with. A table slot holds a key
 * number plus one, and that number leads both to the key's text and to its position, so the two
 * lists must grow together. Finding and inserting share one probe, which may stop at the first
 * empty slot because keys are never removed singly.
 */
#include "features/playlist/data/writing/catalog_key_index.h"

#include <QHash>

namespace {

constexpr size_t kFirstSlots = 64;

} // namespace

void CatalogKeyTexts::reserve(qsizetype count, qsizetype chars)
{
    m_text.reserve(chars);
    m_ends.reserve(size_t(count));
}

void CatalogKeyTexts::append(QStringView text)
{
    m_text.append(text);
    m_ends.push_back(std::uint32_t(m_text.size()));
}

// After "ab" and "cde" the ends are 2 and 5, so text 1 starts at 2 and is 3 long. The view points
// into the buffer; an append that reallocates it leaves the view dangling.
QStringView CatalogKeyTexts::at(size_t number) const
{
    const std::uint32_t begin = number == 0 ? 0 : m_ends[number - 1];
    return QStringView(m_text).sliced(begin, m_ends[number] - begin);
}

// A null key still adds an empty text, so indexes match the entries of the run. An empty key that
// is not null counts as a key.
void CatalogKeyRun::append(const QString &key)
{
    m_keys.append(key);
    m_hasKey.push_back(!key.isNull());
    m_keyed += key.isNull() ? 0 : 1;
}

CatalogKeyIndex::CatalogKeyIndex(Hasher hasher)
    : m_hasher(hasher)
    , m_slots(kFirstSlots, kEmpty)
{
}

size_t CatalogKeyIndex::defaultHash(QStringView key)
{
    // The process's random seed, as a QHash would use: a list cannot be made to fall into one chain.
    return qHash(key, QHashSeed::globalSeed());
}

// The mask works only for table sizes that are powers of two: with 64 slots, slot 63 is followed
// by 0. The loop ends because at least half the slots stay empty.
size_t CatalogKeyIndex::slotOf(QStringView key) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = m_hasher(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t taken = m_slots[slot];
        if (taken == kEmpty || m_keys.at(taken - 1) == key)
            return slot;
    }
}

// `keys` is the total, not an addition: 100 keys take a table of 64 to 256 slots. The table never
// shrinks.
void CatalogKeyIndex::reserve(qsizetype keys, qsizetype chars)
{
    m_keys.reserve(keys, chars);
    m_positions.reserve(size_t(keys));
    size_t table = m_slots.size();
    while (size_t(keys) * 2 > table)
        table *= 2;
    if (table > m_slots.size())
        rehash(table);
}

qsizetype CatalogKeyIndex::find(QStringView key) const
{
    const std::uint32_t taken = m_slots[slotOf(key)];
    return taken == kEmpty ? -1 : m_positions[taken - 1];
}

qsizetype CatalogKeyIndex::insert(QStringView key, qsizetype position)
{
    size_t slot = slotOf(key);
    if (m_slots[slot] != kEmpty)
        return m_positions[m_slots[slot] - 1];
    // At most half the table taken keeps the probes short.
    if ((m_positions.size() + 1) * 2 > m_slots.size()) {
        // With 64 slots the 33rd key gets here, since 66 exceeds 64. The slot found before belongs
        // to the old table and must be looked up again.
        rehash(m_slots.size() * 2);
        slot = slotOf(key);
    }
    m_keys.append(key);
    m_positions.push_back(position);
    m_slots[slot] = std::uint32_t(m_positions.size());
    return position;
}

// Stored keys are distinct, so each goes to the first empty slot without comparing texts.
void CatalogKeyIndex::rehash(size_t tableSize)
{
    std::vector<std::uint32_t> table(tableSize, kEmpty);
    const size_t mask = table.size() - 1;
    for (std::uint32_t number = 0; number < m_positions.size(); ++number) {
        size_t slot = m_hasher(m_keys.at(number)) & mask;
        while (table[slot] != kEmpty)
            slot = (slot + 1) & mask;
        table[slot] = number + 1;
    }
    m_slots = std::move(table);
}
