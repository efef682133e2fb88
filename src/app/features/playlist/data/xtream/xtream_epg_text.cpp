/*
 * Turns guide texts that may be base64 into readable ones. A listing's texts first go through
 * forListing(), which tries to decode each and fixes the mode by majority; decode() then handles
 * single texts under that mode. A text that fails to decode is kept as plain text, so a wrong
 * guess about the mode does not lose it.
 */
#include "features/playlist/data/xtream/xtream_epg_text.h"

#include "core/utils/string_cleaner.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// A plain text this long is still tried as base64 outside base64 mode.
constexpr qsizetype kAlwaysTriedLength = 12;

// Drops inner whitespace too, so base64 wrapped over several lines can still be recognized.
QString compact(const QString &text)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    return QString(text).remove(whitespace);
}

// Plain words can look like base64, so each check narrows the chance of a false match. "News" has
// a fitting length and alphabet, but decodes to the bytes 35 EC 2C, which are not valid UTF-8, and
// is refused.
std::optional<QString> tryDecode(const QString &text)
{
    static const QRegularExpression alphabet(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$"));
    static const QRegularExpression controls(QStringLiteral("[\\x{0000}-\\x{0008}\\x{000B}\\x{000C}\\x{000E}-\\x{001F}\\x{007F}\\x{FFFD}]"));
    const QString packed = compact(text);
    if (packed.isEmpty() || packed.size() % 4 != 0 || !alphabet.match(packed).hasMatch())
        return std::nullopt;
    const QByteArray encoded = packed.toLatin1();
    const auto bytes = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    // Encoding the bytes again must give the same text. "QR==" stands for the letter A but is
    // written "QQ==" in canonical form, so it is refused.
    if (!bytes || bytes.decoded.toBase64() != encoded)
        return std::nullopt;
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = strict(bytes.decoded);
    if (strict.hasError())
        return std::nullopt;
    const QString trimmed = decoded.trimmed();
    if (trimmed.isEmpty() || controls.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed;
}

} // namespace

XtreamEpgTextDecoder XtreamEpgTextDecoder::forListing(const QList<std::optional<QString>> &texts)
{
    int nonBlank = 0;
    int decodable = 0;
    for (const std::optional<QString> &text : texts) {
        if (!text || text->trimmed().isEmpty())
            continue;
        ++nonBlank;
        if (tryDecode(*text))
            ++decodable;
    }
    XtreamEpgTextDecoder decoder;
    // Exactly half is not enough: 2 of 4 texts leave the mode off, 3 of 4 turn it on. A listing
    // with only blank texts stays plain.
    decoder.m_base64 = nonBlank >= 1 && 2 * decodable > nonBlank;
    return decoder;
}

std::optional<QString> XtreamEpgTextDecoder::decode(const std::optional<QString> &text) const
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Outside base64 mode, shorter texts are left alone, because a short plain word is more likely
    // to decode by chance.
    if (m_base64 || compact(trimmed).size() >= kAlwaysTriedLength)
        if (const std::optional<QString> decoded = tryDecode(trimmed))
            return StringCleaner::fixEncoding(*decoded);
    return StringCleaner::fixEncoding(trimmed);
}
