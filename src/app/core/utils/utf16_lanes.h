#pragma once

// Eight UTF-16 code units in one SSE2 vector, for the scans that look at every character of a name.
// Every x86-64 processor has SSE2; elsewhere ORVIK_UTF16_LANES stays undefined and the scans go unit by
// unit.
#include <QtGlobal>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVIK_UTF16_LANES 1

namespace Utf16Lanes {

constexpr qsizetype kCount = 8;

inline __m128i load(const char16_t *units)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
}

// Lowers the ASCII capitals. Of the other units it turns only the controls 0x10 to 0x19 into a letter or
// a digit: into a digit.
inline __m128i lowered(__m128i lanes)
{
    return _mm_or_si128(lanes, _mm_set1_epi16(0x20));
}

inline __m128i equal(__m128i lanes, char16_t c)
{
    return _mm_cmpeq_epi16(lanes, _mm_set1_epi16(short(c)));
}

// The lanes with `low <= unit <= high`.
inline __m128i within(__m128i lanes, char16_t low, char16_t high)
{
    const __m128i offset = _mm_sub_epi16(lanes, _mm_set1_epi16(short(low)));
    return _mm_cmpeq_epi16(_mm_subs_epu16(offset, _mm_set1_epi16(short(high - low))), _mm_setzero_si128());
}

inline bool any(__m128i mask)
{
    return _mm_movemask_epi8(mask) != 0;
}

} // namespace Utf16Lanes

#endif
