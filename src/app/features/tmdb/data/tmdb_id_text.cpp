/*
 * Reduces stored id texts and titles to comparable values using fixed patterns. parse() goes from
 * strict to loose: it first rejects placeholders and IMDb forms, then tries the whole text as a
 * number, and only then searches it for digits.
 */
#include "features/tmdb/data/tmdb_id_text.h"

#include <QRegularExpression>

namespace {

const QRegularExpression kImdbId(QStringLiteral("^tt\\d+$"), QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kImdbLink(QStringLiteral("imdb\\.com/title/tt"), QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kSignedHex(QStringLiteral("^([+-]?)0[xX]([0-9A-Fa-f]+)$"));
const QRegularExpression kAsciiLetter(QStringLiteral("[A-Za-z]"));
const QRegularExpression kDigitRun(QStringLiteral("(\\d{2,})"));
const QRegularExpression kMatchKeyBrackets(QStringLiteral("[\\[\\(\\{].*?[\\]\\)\\}]"));
const QRegularExpression kMatchKeyNonAlnum(QStringLiteral("[^a-z0-9\\s]"));
const QRegularExpression kMatchKeyMultiSpace(QStringLiteral("\\s+"));

// None for 0 and for a digit run too long for 64 bits, where toLongLong() reports failure.
std::optional<qint64> positive(const QString &digits)
{
    bool isNumber = false;
    const qint64 value = digits.toLongLong(&isNumber);
    return isNumber && value > 0 ? std::optional<qint64>(value) : std::nullopt;
}

bool namesTmdb(const QString &text)
{
    const QString lower = text.toLower();
    for (const char *mark : {"tmdb", "themoviedb", "/movie/", "/tv/", "id="}) {
        if (lower.contains(QLatin1String(mark)))
            return true;
    }
    return false;
}

} // namespace

std::optional<qint64> TmdbIdText::parse(const std::optional<QString> &stored)
{
    if (!stored)
        return std::nullopt;
    const QString text = stored->trimmed();
    const QString lower = text.toLower();
    if (text.isEmpty() || text == QLatin1String("0") || lower == QLatin1String("null") || lower == QLatin1String("none")
        || lower == QLatin1String("n/a") || lower == QLatin1String("na"))
        return std::nullopt;
    // Must come before the digit search, which could otherwise take an IMDb number for a TMDB id.
    if (kImdbId.match(text).hasMatch() || kImdbLink.match(text).hasMatch())
        return std::nullopt;
    bool isNumber = false;
    qint64 whole = text.toLongLong(&isNumber);
    // Reached with effect only when the decimal reading failed: "0x1F" gives 31, while "-0x1F"
    // gives -31 and is then refused as not positive.
    if (const QRegularExpressionMatch hex = kSignedHex.match(text); !isNumber && hex.hasMatch()) {
        whole = hex.captured(2).toLongLong(&isNumber, 16);
        if (hex.captured(1) == QLatin1String("-"))
            whole = -whole;
    }
    if (isNumber)
        return whole > 0 ? std::optional<qint64>(whole) : std::nullopt;
    // Digits inside other text count only if it has no ASCII letters or carries a TMDB mark:
    // "/movie/603-the-matrix" gives 603, "channel 603" gives none. The run needs two digits, so
    // "tmdb:7" gives none although a plain "7" is read above.
    if (!kAsciiLetter.match(text).hasMatch() || namesTmdb(text)) {
        const QRegularExpressionMatch digits = kDigitRun.match(text);
        if (digits.hasMatch())
            return positive(digits.captured(1));
    }
    return std::nullopt;
}

QString TmdbIdText::matchKey(const QString &title)
{
    // The order matters: lower-casing comes first because the next patterns keep only a-z, and
    // bracketed notes go while their brackets still exist. "[VF] Amélie (2001)" becomes "am lie".
    QString key = title.toLower().trimmed();
    key.replace(kMatchKeyBrackets, QStringLiteral(" "));
    key.replace(kMatchKeyNonAlnum, QStringLiteral(" "));
    key.replace(kMatchKeyMultiSpace, QStringLiteral(" "));
    return key.trimmed();
}

std::optional<QString> TmdbIdText::cleanTitle(const std::optional<QString> &title)
{
    if (!title || title->trimmed().isEmpty())
        return std::nullopt;
    return title->trimmed();
}
