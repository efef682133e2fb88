/*
 * Sets one bit for each listed character that occurs anywhere in the text, bit i standing for
 * kCharacters[i]. Where vector lanes are available, Found compares a block of units at a time,
 * gathers the hits of all blocks and turns them into bits once at the end; otherwise a plain loop
 * tests unit by unit.
 */
#include "core/utils/name_characters.h"

#include "core/utils/utf16_lanes.h"

#include <algorithm>
#include <array>

namespace {

// The characters in the order of their bits; the letters are compared in lower case.
constexpr std::array<char16_t, 8> kCharacters = {u'|', u'-', u'(', u'[', u'{', u'd', u'p', u'x'};
// Entries before this index are compared as they stand, the rest in lower case; the order must
// stay that of NameCharacters::Character.
constexpr int kFirstLetter = 5;

#ifdef ORVIK_UTF16_LANES

struct Found {
    std::array<__m128i, kCharacters.size()> lanes;

    Found()
    {
        for (__m128i &lane : lanes)
            lane = _mm_setzero_si128();
    }

    void add(__m128i units)
    {
        const __m128i lowered = Utf16Lanes::lowered(units);
        for (int i = 0; i < int(kCharacters.size()); ++i) {
            const __m128i compared = i < kFirstLetter ? units : lowered;
            // Hits are merged into those of earlier blocks, so a character stays found whatever
            // follows.
            lanes[i] = _mm_or_si128(lanes[i], Utf16Lanes::equal(compared, kCharacters[i]));
        }
    }

    quint16 bits() const
    {
        quint16 found = 0;
        for (int i = 0; i < int(kCharacters.size()); ++i) {
            if (Utf16Lanes::any(lanes[i]))
                found |= quint16(1 << i);
        }
        return found;
    }
};

#endif

} // namespace

NameCharacters::NameCharacters(QStringView text)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
#ifdef ORVIK_UTF16_LANES
    using Utf16Lanes::kCount;
    Found found;
    if (size < kCount) {
        // Zero units match none of the characters.
        std::array<char16_t, kCount> padded{};
        std::copy_n(units, size, padded.data());
        found.add(Utf16Lanes::load(padded.data()));
    } else {
        // With 8 lanes, 20 units are read at 0 and 8, and the last load covers 12 to 19.
        for (qsizetype at = 0; at + kCount <= size; at += kCount)
            found.add(Utf16Lanes::load(units + at));
        // The last lanes again, ending at the end: finding a character twice changes nothing.
        found.add(Utf16Lanes::load(units + size - kCount));
    }
    m_found = found.bits();
#else
    for (qsizetype at = 0; at < size; ++at) {
        for (int i = 0; i < int(kCharacters.size()); ++i) {
            // Only letters are folded: setting 0x20 on "[" (0x5B) would turn it into "{" (0x7B).
            const char16_t unit = i < kFirstLetter ? units[at] : char16_t(units[at] | 0x20);
            if (unit == kCharacters[i])
                m_found |= quint16(1 << i);
        }
    }
#endif
}
