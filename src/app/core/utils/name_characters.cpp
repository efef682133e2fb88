#include "core/utils/name_characters.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVIK_NAME_CHARACTERS_SSE2 1
#endif

namespace {

// The characters in the order of their bits; the letters are compared in lower case.
constexpr std::array<char16_t, 8> kCharacters = {u'|', u'-', u'(', u'[', u'{', u'd', u'p', u'x'};
constexpr int kFirstLetter = 5;

#ifdef ORVIK_NAME_CHARACTERS_SSE2

constexpr qsizetype kLanes = 8;

struct Found {
    std::array<__m128i, kCharacters.size()> lanes;

    Found()
    {
        for (__m128i &lane : lanes)
            lane = _mm_setzero_si128();
    }

    void add(__m128i units)
    {
        // Setting 0x20 lowers an ASCII capital and makes no other unit one of the lower-case letters.
        const __m128i lowered = _mm_or_si128(units, _mm_set1_epi16(0x20));
        for (int i = 0; i < int(kCharacters.size()); ++i) {
            const __m128i compared = i < kFirstLetter ? units : lowered;
            lanes[i] = _mm_or_si128(lanes[i], _mm_cmpeq_epi16(compared, _mm_set1_epi16(short(kCharacters[i]))));
        }
    }

    quint16 bits() const
    {
        quint16 found = 0;
        for (int i = 0; i < int(kCharacters.size()); ++i) {
            if (_mm_movemask_epi8(lanes[i]) != 0)
                found |= quint16(1 << i);
        }
        return found;
    }
};

__m128i load(const char16_t *units)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
}

#endif

} // namespace

NameCharacters::NameCharacters(QStringView text)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
#ifdef ORVIK_NAME_CHARACTERS_SSE2
    Found found;
    if (size < kLanes) {
        // Zero units match none of the characters.
        std::array<char16_t, kLanes> padded{};
        std::copy_n(units, size, padded.data());
        found.add(load(padded.data()));
    } else {
        for (qsizetype at = 0; at + kLanes <= size; at += kLanes)
            found.add(load(units + at));
        // The last lanes again, ending at the end: finding a character twice changes nothing.
        found.add(load(units + size - kLanes));
    }
    m_found = found.bits();
#else
    for (qsizetype at = 0; at < size; ++at) {
        for (int i = 0; i < int(kCharacters.size()); ++i) {
            const char16_t unit = i < kFirstLetter ? units[at] : char16_t(units[at] | 0x20);
            if (unit == kCharacters[i])
                m_found |= quint16(1 << i);
        }
    }
#endif
}
