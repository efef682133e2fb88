/*
 * Records the positions of equals signs, double quotes and commas in one left-to-right pass, so
 * each list comes out in ascending order. The lookup depends on that order, because it is a binary
 * search.
 */
#include "features/playlist/data/m3u/m3u_line_marks.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVIK_LINE_MARKS_SSE2 1
#endif

M3uLineMarks::M3uLineMarks(QStringView line)
{
    const char16_t *units = line.utf16();
    const qsizetype size = line.size();
    qsizetype at = 0;
#ifdef ORVIK_LINE_MARKS_SSE2
    // Eight code units at a time: a line holds a few dozen marks among hundreds of units.
    const __m128i equals = _mm_set1_epi16(u'=');
    const __m128i quote = _mm_set1_epi16(u'"');
    const __m128i comma = _mm_set1_epi16(u',');
    for (; at + 8 <= size; at += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + at));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(block, equals), _mm_cmpeq_epi16(block, quote)),
                                          _mm_cmpeq_epi16(block, comma));
        // Two mask bits per code unit.
        for (auto mask = unsigned(_mm_movemask_epi8(hits)); mask != 0; mask &= mask - 1, mask &= mask - 1) {
            // A matching unit sets two adjacent bits, so its index is the lowest set bit halved: a
            // quote at unit 3 sets bits 6 and 7, and 6 / 2 = 3. The loop then clears both bits.
            const qsizetype unit = at + std::countr_zero(mask) / 2;
            note(unit, units[unit]);
        }
    }
#endif
    // Continues where the blocks stopped: the last 0 to 7 units, or the whole line without SSE2.
    for (; at < size; ++at)
        note(at, units[at]);
}

qsizetype M3uLineMarks::firstFrom(const Positions &positions, qsizetype from)
{
    const qsizetype *found = std::lower_bound(positions.cbegin(), positions.cend(), from);
    return found == positions.cend() ? -1 : *found;
}

void M3uLineMarks::note(qsizetype at, char16_t unit)
{
    if (unit == u'=')
        m_equalSigns.append(at);
    else if (unit == u'"')
        m_quotes.append(at);
    else if (unit == u',')
        m_commas.append(at);
}
