#pragma once

// The strict reading of UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
#include <QtGlobal>

#include <optional>

namespace Utf8Sequence {

// The code point of the well-formed sequence at `at` in the `size` bytes of `text`, which moves past it;
// none for a malformed or cut sequence.
inline std::optional<char32_t> next(const unsigned char *text, qsizetype size, qsizetype &at)
{
    const unsigned char lead = text[at];
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    // The second byte's range rules out the overlong forms, the surrogates and what lies past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return std::nullopt;
    }
    if (at + extra >= size)
        return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = text[at + k];
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    at += extra + 1;
    return c;
}

} // namespace Utf8Sequence
