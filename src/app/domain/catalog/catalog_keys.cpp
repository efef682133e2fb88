/*
 * Builds the text keys that tell whether a playlist entry is already stored, and holds the small
 * text readers they rest on. Each build function walks a fixed order of identities, from a source
 * id down to the bare name, and returns at the first one that isn't blank. The kind and the
 * playlist id go into the key, so values of different kinds or playlists never meet. Changing an
 * order, a prefix or a normalising step changes the keys, and they no longer equal those computed
 * before.
 */
#include "domain/catalog/catalog_keys.h"

#include "core/utils/ecma_regex.h"

namespace CatalogKeys {
namespace {

// Empty text is not a number here, and digits of other scripts fail, which a test with
// QChar::isDigit would let through.
bool isAsciiDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool hasAsciiLetter(QStringView text)
{
    for (const QChar c : text) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return true;
    }
    return false;
}

// A positive integer in decimal, or none; signs and leading zeros are read the usual way.
std::optional<QString> positiveDecimal(QStringView text)
{
    bool ok = false;
    // A number beyond 64 bits clears `ok` and yields none. Printing the parsed value gives one
    // spelling per id: "0603" and "+603" both become "603".
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value <= 0)
        return std::nullopt;
    return QString::number(value);
}

// The first run of two or more ASCII digits.
QStringView firstDigitRun(QStringView text)
{
    qsizetype start = -1;
    // The loop runs one step past the end, where `digit` is false, so a run that touches the end
    // is closed by the same branch: in "tmdb:603" the run starts at 5 and is closed at i = 8 with
    // length 3.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool digit = i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
        if (digit && start < 0)
            start = i;
        if (!digit && start >= 0) {
            if (i - start >= 2)
                return text.sliced(start, i - start);
            start = -1;
        }
    }
    return {};
}

bool isImdbId(QStringView lower)
{
    return lower.size() > 2 && lower.startsWith(u"tt") && isAsciiDigits(lower.sliced(2));
}

// Joins the parts as "src:" + 7 + ":" + "123", giving "src:7:123".
QString key(const char *kind, qint64 playlistId, QStringView value)
{
    QString text;
    text.reserve(value.size() + 24);
    text.append(QLatin1String(kind));
    text.append(QString::number(playlistId));
    text.append(QLatin1Char(':'));
    text.append(value);
    return text;
}

QString trimmedLower(const QString &text)
{
    return text.trimmed().toLower();
}

} // namespace

std::optional<QString> extractXtreamSourceItemId(const QString &streamUrl)
{
    QStringView url = QStringView(streamUrl).trimmed();
    const qsizetype schemeEnd = url.indexOf(u"://");
    if (schemeEnd > 0) {
        const qsizetype pathStart = url.indexOf(QLatin1Char('/'), schemeEnd + 3);
        url = pathStart < 0 ? QStringView() : url.sliced(pathStart);
    }
    // The cut falls at whichever of "?" and "#" comes first, or nowhere (-1) when both are absent.
    const qsizetype tail = [&] {
        const qsizetype query = url.indexOf(QLatin1Char('?'));
        const qsizetype fragment = url.indexOf(QLatin1Char('#'));
        if (query < 0)
            return fragment;
        return fragment < 0 ? query : std::min(query, fragment);
    }();
    if (tail >= 0)
        url = url.first(tail);
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    QStringView segment = url.sliced(url.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        segment = segment.first(dot);
    if (!isAsciiDigits(segment))
        return std::nullopt;
    return segment.toString();
}

std::optional<QString> normalizeTmdbId(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString lower = trimmed.toLower();
    if (lower == u"null" || lower == u"none" || lower == u"n/a" || lower == u"na" || trimmed == u"0")
        return std::nullopt;
    // IMDb forms are refused before the link test below; otherwise "imdb.com/title/tt0133093?id=1"
    // would pass it through "id=" and lend its digits as a TMDB id.
    if (isImdbId(lower) || lower.contains(u"imdb.com/title/tt"))
        return std::nullopt;
    if (const auto whole = positiveDecimal(trimmed))
        return whole;
    const bool linkLike = lower.contains(u"tmdb") || lower.contains(u"themoviedb") || lower.contains(u"/movie/")
        || lower.contains(u"/tv/") || lower.contains(u"id=");
    // Text with letters must look like a link or a tagged id before digits are picked out of it:
    // "themoviedb.org/movie/603-x" gives "603", while "Movie 2024" gives none.
    if (!hasAsciiLetter(trimmed) || linkLike) {
        const QStringView digits = firstDigitRun(trimmed);
        if (!digits.isEmpty())
            return positiveDecimal(digits);
    }
    return std::nullopt;
}

// Tries source id, guide id, URL, then name. A blank source id counts as absent. The source id
// keeps its case, while the other values are lower-cased.
QString buildLiveDedupKey(const QString &name, qint64 playlistId, const std::optional<QString> &sourceItemId,
                          const QString &streamUrl, const QString &tvgId)
{
    if (sourceItemId) {
        const QStringView source = QStringView(*sourceItemId).trimmed();
        if (!source.isEmpty())
            return key("src:", playlistId, source);
    }
    const QString tvg = trimmedLower(tvgId);
    if (!tvg.isEmpty())
        return key("tvg:", playlistId, tvg);
    const QString url = trimmedLower(streamUrl);
    if (!url.isEmpty())
        return key("url:", playlistId, url);
    return key("name:", playlistId, trimmedLower(name));
}

QString buildMovieDedupKey(const QString &name, qint64 playlistId, const std::optional<QString> &sourceItemId,
                           const QString &streamUrl, const QString &tmdbId)
{
    if (sourceItemId) {
        const QStringView source = QStringView(*sourceItemId).trimmed();
        if (!source.isEmpty())
            return key("src:", playlistId, source);
    }
    // A placeholder or unreadable id yields none here, so the movie falls through to its URL
    // instead of sharing a key with others that carry the same placeholder.
    if (const auto tmdb = normalizeTmdbId(tmdbId))
        return key("tmdb:", playlistId, *tmdb);
    const QString url = trimmedLower(streamUrl);
    if (!url.isEmpty())
        return key("url:", playlistId, url);
    return key("name:", playlistId, trimmedLower(name));
}

// The provider's series id takes the "src:" place; there is no URL step, so a series without
// usable ids is known by its name alone.
QString buildSeriesDedupKey(const QString &name, qint64 playlistId, const QString &tmdbId, const QString &seriesId)
{
    const QStringView series = QStringView(seriesId).trimmed();
    if (!series.isEmpty())
        return key("src:", playlistId, series);
    if (const auto tmdb = normalizeTmdbId(tmdbId))
        return key("tmdb:", playlistId, *tmdb);
    return key("name:", playlistId, trimmedLower(name));
}

QString liveKeyOf(const Channel &channel, qint64 playlistId)
{
    return buildLiveDedupKey(channel.name, playlistId, extractXtreamSourceItemId(channel.streamUrl),
                             channel.streamUrl, channel.tvgId);
}

int seriesLocalePriority(const QString &name)
{
    // The patterns are compiled once, on the first call. A marker needs a start, blank, hyphen or
    // bracket before it and the like after it, so "[FR] Show" matches but "Africa" doesn't.
    static const QRegularExpression french = EcmaRegex::compile(
        uR"((^|[\s\-\[\(])(?:fr|vf|vostfr|french)(?=$|[\s\-\]\)]))");
    static const QRegularExpression english = EcmaRegex::compile(
        uR"((^|[\s\-\[\(])(?:en|eng|english|multi|vo)(?=$|[\s\-\]\)]))");
    static const QRegularExpression spanish = EcmaRegex::compile(
        uR"((^|[\s\-\[\(])(?:es|esp|spanish|latino)(?=$|[\s\-\]\)]))");
    const QString lower = name.toLower();
    // The first match decides, so a name marked both "FR" and "EN" gets 3.
    if (french.match(lower).hasMatch())
        return 3;
    if (english.match(lower).hasMatch())
        return 2;
    if (spanish.match(lower).hasMatch())
        return 1;
    return 0;
}

bool hasCatchup(const Channel &channel)
{
    // A day count of zero doesn't count as catch-up, and the optional is tested before it is read.
    return !channel.catchupType.trimmed().isEmpty() || !channel.catchupSource.trimmed().isEmpty()
        || (channel.catchupDays && *channel.catchupDays > 0);
}

std::optional<QString> trimmedOrNull(const QString &text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace CatalogKeys
