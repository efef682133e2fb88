// Repair of mis-decoded text and folding of decorative letters.
#include "core/utils/string_cleaner.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

struct StylizedLetter {
    char16_t letter;
    char16_t plain;
};

// Sorted by letter. Superscript one, two and three lie below U+0262 and are left alone on purpose.
constexpr std::array<StylizedLetter, 76> kStylizedLetters = {{
    {0x0262, 'G'}, {0x026A, 'I'}, {0x0274, 'N'}, {0x0280, 'R'}, {0x028F, 'Y'}, {0x0299, 'B'}, {0x029C, 'H'},
    {0x029F, 'L'}, {0x02B0, 'h'}, {0x02B2, 'j'}, {0x02B3, 'r'}, {0x02B7, 'w'}, {0x02B8, 'Y'}, {0x02E1, 'l'},
    {0x02E2, 'S'}, {0x02E3, 'X'}, {0x1D00, 'A'}, {0x1D04, 'C'}, {0x1D05, 'D'}, {0x1D07, 'E'}, {0x1D0A, 'J'},
    {0x1D0B, 'K'}, {0x1D0D, 'M'}, {0x1D0F, 'O'}, {0x1D18, 'P'}, {0x1D1B, 'T'}, {0x1D1C, 'U'}, {0x1D20, 'V'},
    {0x1D21, 'W'}, {0x1D22, 'Z'}, {0x1D2C, 'A'}, {0x1D2E, 'B'}, {0x1D30, 'D'}, {0x1D31, 'E'}, {0x1D33, 'G'},
    {0x1D34, 'H'}, {0x1D35, 'I'}, {0x1D36, 'J'}, {0x1D37, 'K'}, {0x1D38, 'L'}, {0x1D39, 'M'}, {0x1D3A, 'N'},
    {0x1D3C, 'O'}, {0x1D3E, 'P'}, {0x1D3F, 'R'}, {0x1D40, 'T'}, {0x1D41, 'U'}, {0x1D42, 'W'}, {0x1D43, 'a'},
    {0x1D47, 'b'}, {0x1D48, 'd'}, {0x1D49, 'e'}, {0x1D4D, 'g'}, {0x1D4F, 'k'}, {0x1D50, 'm'}, {0x1D52, 'o'},
    {0x1D56, 'p'}, {0x1D57, 't'}, {0x1D58, 'u'}, {0x1D5B, 'v'}, {0x1D9C, 'C'}, {0x1DA0, 'F'}, {0x1DBB, 'Z'},
    {0x2070, '0'}, {0x2071, 'i'}, {0x2074, '4'}, {0x2075, '5'}, {0x2076, '6'}, {0x2077, '7'}, {0x2078, '8'},
    {0x2079, '9'}, {0x207A, '+'}, {0x207F, 'n'}, {0x2C7D, 'V'}, {0xA730, 'F'}, {0xA731, 'S'},
}};

static_assert(std::is_sorted(kStylizedLetters.begin(), kStylizedLetters.end(),
                             [](const StylizedLetter &a, const StylizedLetter &b) { return a.letter < b.letter; }));

constexpr char16_t kFirstStylizedLetter = 0x0262;

char16_t plainLetter(char16_t unit)
{
    if (unit < kFirstStylizedLetter)
        return 0;
    const auto it = std::lower_bound(kStylizedLetters.begin(), kStylizedLetters.end(), unit,
                                     [](const StylizedLetter &entry, char16_t key) { return entry.letter < key; });
    return it != kStylizedLetters.end() && it->letter == unit ? it->plain : 0;
}

// Whether Latin-1 units could be UTF-8 bytes at all: each lead byte followed by as many continuation
// bytes as it announces, and no other byte above 0x7F. Text that fails cannot decode without an error,
// so it is left as it is without decoding; text that passes still meets the decoder, which also refuses
// overlong and out-of-range forms.
bool mayBeUtf8(QStringView latin1)
{
    for (qsizetype at = 0; at < latin1.size();) {
        const char16_t lead = latin1[at].unicode();
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const int continuations = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
            : lead >= 0xF0 && lead <= 0xF4                                                        ? 3
                                                                                                  : -1;
        if (continuations < 0 || at + continuations >= latin1.size())
            return false;
        for (int i = 1; i <= continuations; ++i) {
            const char16_t unit = latin1[at + i].unicode();
            if (unit < 0x80 || unit > 0xBF)
                return false;
        }
        at += continuations + 1;
    }
    return true;
}

} // namespace

QString StringCleaner::fixEncoding(const QString &text)
{
    // Only Latin-1 text with a unit above 0x7F can be UTF-8 bytes; the two tests run on whole vectors.
    if (QtPrivate::isAscii(text) || !QtPrivate::isLatin1(text) || !mayBeUtf8(text))
        return text;

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = decoder.decode(text.toLatin1());
    if (!decoded.contains(QChar::ReplacementCharacter))
        return decoded;
    // "ï¿½" is an encoded U+FFFD read as Latin-1: then the bytes may still be valid UTF-8 as a whole.
    if (!decoder.hasError() && text.contains(u"\u00EF\u00BF\u00BD"))
        return decoded;
    return text;
}

QString StringCleaner::foldStylizedLetters(const QString &text)
{
    // Every stylised letter lies past Latin-1, and that test runs on whole vectors.
    if (QtPrivate::isLatin1(text))
        return text;
    qsizetype first = 0;
    while (first < text.size() && plainLetter(text[first].unicode()) == 0)
        ++first;
    if (first == text.size())
        return text;
    QString folded = text;
    for (qsizetype i = first; i < folded.size(); ++i) {
        if (const char16_t plain = plainLetter(folded[i].unicode()))
            folded[i] = QChar(plain);
    }
    return folded;
}
