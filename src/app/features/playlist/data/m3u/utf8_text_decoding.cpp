#include "features/playlist/data/m3u/utf8_text_decoding.h"

#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVIK_UTF8_SSE2 1
#endif

namespace {

bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

// How far a decoded sequence moved the input and the output.
struct Step {
    int bytes;
    int units;
};

// Decodes the sequence at `in` into `out` when it is well formed; {0, 0} when it is not. The second
// byte's ranges keep out overlong forms, surrogates and code points above U+10FFFF.
Step decodeSequence(const uchar *in, const uchar *end, char16_t *out)
{
    const uchar lead = in[0];
    const qsizetype left = end - in;
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (left < 2 || !isContinuation(in[1]))
            return {0, 0};
        out[0] = char16_t(((lead & 0x1F) << 6) | (in[1] & 0x3F));
        return {2, 1};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !isContinuation(in[1]) || !isContinuation(in[2]))
            return {0, 0};
        if ((lead == 0xE0 && in[1] < 0xA0) || (lead == 0xED && in[1] > 0x9F))
            return {0, 0};
        out[0] = char16_t(((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F));
        return {3, 1};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !isContinuation(in[1]) || !isContinuation(in[2]) || !isContinuation(in[3]))
            return {0, 0};
        if ((lead == 0xF0 && in[1] < 0x90) || (lead == 0xF4 && in[1] > 0x8F))
            return {0, 0};
        const char32_t codePoint = (char32_t(lead & 0x07) << 18) | (char32_t(in[1] & 0x3F) << 12) |
                                   (char32_t(in[2] & 0x3F) << 6) | char32_t(in[3] & 0x3F);
        out[0] = char16_t(0xD7C0 + (codePoint >> 10));
        out[1] = char16_t(0xDC00 | (codePoint & 0x3FF));
        return {4, 2};
    }
    return {0, 0};
}

// Copies the ASCII bytes at `in` and says how many there were (up to 16, at least 16 bytes left). All
// sixteen are written widened: the units past the ASCII ones are overwritten by what follows.
int copyAsciiBlock(const uchar *in, char16_t *out)
{
#ifdef ORVIK_UTF8_SSE2
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(block, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(block, zero));
    const int high = _mm_movemask_epi8(block);
    if (high == 0)
        return 16;
    return std::countr_zero(unsigned(high));
#else
    int count = 0;
    while (count < 16 && in[count] < 0x80) {
        out[count] = in[count];
        ++count;
    }
    return count;
#endif
}

} // namespace

QString decodeUtf8Text(QByteArrayView bytes, QStringDecoder &restDecoder)
{
    // No text has more code units than its UTF-8 has bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *const end = in + bytes.size();
    while (in < end) {
        if (end - in >= 16) {
            const int ascii = copyAsciiBlock(in, out);
            in += ascii;
            out += ascii;
            if (ascii == 16)
                continue;
        } else if (*in < 0x80) {
            *out++ = *in++;
            continue;
        }
        while (in < end && *in >= 0x80) {
            const Step step = decodeSequence(in, end, out);
            if (step.bytes == 0) {
                text.truncate(out - begin);
                text += restDecoder(QByteArrayView(in, end - in));
                return text;
            }
            in += step.bytes;
            out += step.units;
        }
    }
    text.truncate(out - begin);
    return text;
}
