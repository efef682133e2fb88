/*
 * Sorts and converts the text ids of history rows: it strips or demands a prefix, reads row
 * numbers, recognises addresses and makes numeric ids out of text. The prefix helpers compare case
 * exactly, unlike EpisodeHistoryLookup::parse, so "TMDB:5" does not count as a prefixed id here.
 * That parser also relies on looksLikePlayableUrl, so widening the test changes which ids become
 * stream addresses there.
 */
#include "features/home/domain/continue_watching/history_lookup_ids.h"

#include "core/utils/integer_text.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"

#include <QRegularExpression>

#include <array>

namespace {

std::optional<QString> restAfter(const QString &itemId, QLatin1String prefix)
{
    const QString trimmed = itemId.trimmed();
    if (!trimmed.startsWith(prefix))
        return std::nullopt;
    const QString rest = trimmed.mid(prefix.size()).trimmed();
    return rest.isEmpty() ? std::nullopt : std::optional(rest);
}

} // namespace

namespace HistoryLookupIds {

QString normalize(const QString &itemId)
{
    const QString trimmed = itemId.trimmed();
    // Only one prefix is taken off: "src:name:x" gives "name:x".
    for (const QLatin1String prefix : {QLatin1String("url:"), QLatin1String("src:"), QLatin1String("tmdb:"), QLatin1String("name:")})
        if (trimmed.startsWith(prefix))
            return trimmed.mid(prefix.size());
    return trimmed;
}

std::optional<QString> tmdbKey(const QString &itemId)
{
    return restAfter(itemId, QLatin1String("tmdb:"));
}

std::optional<QString> sourceKey(const QString &itemId)
{
    return restAfter(itemId, QLatin1String("src:"));
}

std::optional<QString> nameKey(const QString &itemId)
{
    return restAfter(itemId, QLatin1String("name:"));
}

std::optional<qint64> localRowId(const QString &itemId)
{
    const QString trimmed = itemId.trimmed();
    // This test must come before normalize, which would turn "tmdb:42" into the plain number 42.
    if (trimmed.startsWith(QLatin1String("tmdb:")))
        return std::nullopt;
    return readIntegerText(normalize(trimmed));
}

bool looksLikePlayableUrl(const QString &text)
{
    if (text.trimmed().isEmpty() || readIntegerText(text))
        return false;
    if (CatalogV2Ids::catalogV2StreamIdFromUrl(text) || CatalogV2Ids::catalogV2EpisodeIdFromUrl(text)
        || CatalogV2Ids::catalogV2ProviderEpisodeIdFromUrl(text))
        return true;
    const QString trimmed = text.trimmed();
    static constexpr std::array schemes{"http://", "https://", "rtmp://", "rtsp://", "udp://"};
    for (const char *scheme : schemes)
        if (trimmed.startsWith(QLatin1String(scheme)))
            return true;
    return false;
}

bool isCatchupStreamUrl(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QString lower = text.toLower();
    static constexpr std::array markers{"/timeshift/", "timeshift=", "utc=", "/catchup/", "catchup="};
    for (const char *marker : markers)
        if (lower.contains(QLatin1String(marker)))
            return true;
    // Both parts are needed, since "index.m3u8" alone is a common HLS playlist name and does not
    // mean catch-up.
    return lower.contains(QLatin1String("index-")) && lower.contains(QLatin1String(".m3u8"));
}

qint64 stableStringId(const QString &text)
{
    // Masking to 31 bits after each step keeps the product far from overflowing qint64 and the
    // result between 1 and 2147483647. "ab" gives 97 × 31 + 98 = 3105.
    constexpr qint64 kMask = (qint64(1) << 31) - 1;
    qint64 value = 0;
    for (const QChar unit : text)
        value = (value * 31 + unit.unicode()) & kMask;
    return value == 0 ? 1 : value;
}

qint64 unresolvedLocalMovieId(const QString &text)
{
    // The hash is at least 1, so the negated id is strictly below 0. Different texts can still
    // share one id.
    return -stableStringId(text);
}

std::optional<QString> tmdbIdKey(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const std::optional<qint64> number = readIntegerText(text->trimmed());
    if (!number || *number < 1)
        return std::nullopt;
    // The key is written from the parsed number, so spellings that read as the same number give
    // the same key.
    return QString::number(*number);
}

QString titleKey(const QString &title)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return title.trimmed().toLower().replace(spaces, QStringLiteral(" "));
}

} // namespace HistoryLookupIds
