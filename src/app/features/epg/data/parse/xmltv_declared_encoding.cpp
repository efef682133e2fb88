/*
 * Finds the encoding name in an XML declaration and maps it to something expat can read. declared
 * looks at the bytes gathered so far and can be asked again with more. readerNameFor turns its
 * answer into a built-in expat encoding, while a name expat does not know reaches
 * describeSinglePage through the unknown-encoding callback. Both compare folded names, so case,
 * hyphens and underscores do not matter.
 */
#include "features/epg/data/parse/xmltv_declared_encoding.h"

#include <array>
#include <utility>

namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");
constexpr QByteArrayView kDeclarationOpen("<?xml");
// A declaration is short: past this, what starts the document is no declaration the reader would take.
constexpr qsizetype kLongestDeclaration = 1024;

// Lower case without '-' and '_': "ISO-8859-15", "iso_8859-15" and "iso885915" are one name.
QByteArray folded(const QByteArray &name)
{
    QByteArray key;
    for (const char c : name) {
        if (c != '-' && c != '_')
            key.append(char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
    }
    return key;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The only bytes where Latin-9 differs from Latin-1; 0xA4, for one, becomes the euro sign U+20AC.
constexpr std::array<std::pair<unsigned char, int>, 8> kLatin9{{
    {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
    {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
}};

// 0x80..0x9F; the five bytes the page leaves free keep their Latin-1 meaning.
constexpr std::array<int, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace XmltvDeclaredEncoding {

std::optional<QByteArray> declared(QByteArrayView start)
{
    if (start.startsWith(kByteOrderMark))
        start = start.sliced(kByteOrderMark.size());
    // Compares only as many bytes as have arrived: "<?x" may still become a declaration and goes
    // on, whereas "<tv" returns an empty name at once.
    if (!kDeclarationOpen.startsWith(start.first(std::min(start.size(), kDeclarationOpen.size()))))
        return QByteArray();
    if (start.size() == kDeclarationOpen.size())
        return std::nullopt;
    // "<?xml" and a blank: "<?xmlx" opens an instruction of another name, which declares nothing.
    if (start.size() > kDeclarationOpen.size() && !isSpace(start[kDeclarationOpen.size()]))
        return QByteArray();
    const qsizetype end = start.indexOf("?>");
    // Without the closing "?>" the caller is asked to wait, but only up to the length limit, so
    // that it does not gather a whole document in search of a declaration.
    if (end < 0)
        return start.size() > kLongestDeclaration ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    const QByteArrayView declaration = start.first(end);
    // Blanks around '=' and either kind of quote are accepted: encoding = 'utf8' yields utf8.
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return QByteArray();
    at += qsizetype(sizeof("encoding") - 1);
    while (at < declaration.size() && isSpace(declaration[at]))
        ++at;
    if (at >= declaration.size() || declaration[at] != '=')
        return QByteArray();
    ++at;
    while (at < declaration.size() && isSpace(declaration[at]))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return QByteArray();
    const char quote = declaration[at];
    const qsizetype close = declaration.indexOf(quote, at + 1);
    if (close < 0)
        return QByteArray();
    return declaration.sliced(at + 1, close - at - 1).toByteArray();
}

const char *readerNameFor(const QByteArray &declared)
{
    const QByteArray key = folded(declared);
    // ASCII bytes mean the same in UTF-8, so one reader encoding serves both.
    if (key == "utf8" || key == "ascii" || key == "usascii")
        return "UTF-8";
    if (key == "latin1" || key == "l1" || key == "iso88591")
        return "ISO-8859-1";
    // Null leaves the choice to expat, which goes by the document's own declaration.
    return nullptr;
}

int describeSinglePage(void *, const XML_Char *name, XML_Encoding *info)
{
    const QByteArray key = folded(QByteArray(name));
    const bool latin9 = key == "iso885915" || key == "latin9";
    const bool windows = key == "windows1252" || key == "cp1252";
    // The error status makes expat fail the parse with an unknown encoding.
    if (!latin9 && !windows)
        return XML_STATUS_ERROR;
    // Starts from Latin-1, where each byte is its own code point; the chosen page then replaces
    // only the entries that differ.
    for (int byte = 0; byte < 256; ++byte)
        info->map[byte] = byte;
    if (latin9) {
        for (const auto &[byte, codePoint] : kLatin9)
            info->map[byte] = codePoint;
    } else {
        // Index 0 fills byte 0x80 with U+20AC, and index 31 fills byte 0x9F with U+0178.
        for (std::size_t i = 0; i < kWindows1252High.size(); ++i)
            info->map[0x80 + i] = kWindows1252High[i];
    }
    info->data = nullptr;
    // No converter is needed because no map entry is negative: each byte is one whole character.
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

} // namespace XmltvDeclaredEncoding
