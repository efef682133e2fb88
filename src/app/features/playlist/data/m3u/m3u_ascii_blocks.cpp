#include "features/playlist/data/m3u/m3u_ascii_blocks.h"

#include "core/utils/text_case.h"
#include "core/utils/text_spaces.h"

#include <QChar>

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVIK_ASCII_BLOCKS_SSE2 1
#endif

namespace {

bool containsPatternSpaceFrom(const char16_t *units, qsizetype from, qsizetype size)
{
    for (qsizetype at = from; at < size; ++at)
        if (TextSpaces::isPatternSpace(units[at]))
            return true;
    return false;
}

char16_t lower(char16_t unit)
{
    return unit < 0x80 ? TextCase::asciiLower(unit) : char16_t(QChar::toLower(unit));
}

#ifdef ORVIK_ASCII_BLOCKS_SSE2
constexpr qsizetype kBlockUnits = 8;

// All-ones lanes for the units at or below 0x7F.
__m128i asciiLanes(__m128i block)
{
    return _mm_cmpeq_epi16(_mm_subs_epu16(block, _mm_set1_epi16(0x7F)), _mm_setzero_si128());
}

// All-ones lanes for the units at or below 0xFF.
__m128i latin1Lanes(__m128i block)
{
    return _mm_cmpeq_epi16(_mm_srli_epi16(block, 8), _mm_setzero_si128());
}

bool allLanes(__m128i mask)
{
    return _mm_movemask_epi8(mask) == 0xFFFF;
}

// Hands `visit(at, block)` each whole block of eight units until it returns false. Gives where the units
// left to look at one by one start, or -1 when `visit` stopped.
template<typename Visit>
qsizetype visitBlocks(QStringView text, Visit visit)
{
    qsizetype at = 0;
    for (; at + kBlockUnits <= text.size(); at += kBlockUnits) {
        if (!visit(at, _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.utf16() + at))))
            return -1;
    }
    return at;
}
#endif

} // namespace

namespace M3uAsciiBlocks {

bool containsPatternSpace(QStringView text)
{
    const char16_t *units = text.utf16();
    qsizetype tail = 0;
#ifdef ORVIK_ASCII_BLOCKS_SSE2
    // Printable ASCII past the blank holds no `\s`; a block with anything else is looked at unit by unit.
    tail = visitBlocks(text, [&](qsizetype at, __m128i block) {
        return allLanes(_mm_and_si128(asciiLanes(block), _mm_cmpgt_epi16(block, _mm_set1_epi16(u' '))))
            || !containsPatternSpaceFrom(units, at, at + kBlockUnits);
    });
    if (tail < 0)
        return true;
#endif
    return containsPatternSpaceFrom(units, tail, text.size());
}

void lowerInto(QStringView text, char16_t *out)
{
    const char16_t *units = text.utf16();
    qsizetype tail = 0;
#ifdef ORVIK_ASCII_BLOCKS_SSE2
    tail = visitBlocks(text, [&](qsizetype at, __m128i block) {
        if (!allLanes(asciiLanes(block))) {
            for (qsizetype i = at; i < at + kBlockUnits; ++i)
                out[i] = lower(units[i]);
            return true;
        }
        const __m128i upper = _mm_and_si128(_mm_cmpgt_epi16(block, _mm_set1_epi16(u'A' - 1)),
                                            _mm_cmplt_epi16(block, _mm_set1_epi16(u'Z' + 1)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at),
                         _mm_add_epi16(block, _mm_and_si128(upper, _mm_set1_epi16(0x20))));
        return true;
    });
#endif
    for (qsizetype at = tail; at < text.size(); ++at)
        out[at] = lower(units[at]);
}

bool narrowLatin1Into(QStringView text, char *out)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype at = 0;
#ifdef ORVIK_ASCII_BLOCKS_SSE2
    if (size >= kBlockUnits) {
        const auto load = [units](qsizetype from) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + from));
        };
        for (; at + 2 * kBlockUnits <= size; at += 2 * kBlockUnits) {
            const __m128i low = load(at), high = load(at + kBlockUnits);
            if (!allLanes(latin1Lanes(_mm_or_si128(low, high))))
                return false;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at), _mm_packus_epi16(low, high));
        }
        // Fewer than sixteen units are left: two blocks of eight, which may overlap each other and the
        // units already copied, end the text without a loop one unit at a time.
        const qsizetype last = size - kBlockUnits;
        const qsizetype first = std::min(at, last);
        const __m128i low = load(first), high = load(last);
        if (!allLanes(latin1Lanes(_mm_or_si128(low, high))))
            return false;
        const __m128i bytes = _mm_packus_epi16(low, high);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + first), bytes);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + last), _mm_srli_si128(bytes, 8));
        return true;
    }
#endif
    char16_t seen = 0;
    for (; at < size; ++at) {
        seen |= units[at];
        out[at] = char(units[at]);
    }
    return seen < 0x100;
}

} // namespace M3uAsciiBlocks
