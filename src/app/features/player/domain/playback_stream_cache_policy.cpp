/*
 * Decides which streams may be cached, under which key, and which MIME type an address suggests.
 * isEligible accepts movies and episodes of known length, then rejects addresses that the
 * catch-up, token and live checks recognise. Those checks look only at the text of the address and
 * make no request.
 */
#include "features/player/domain/playback_stream_cache_policy.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

constexpr quint64 kFnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr quint64 kFnvPrime = 0x100000001b3ULL;

// The leading slash yields an empty piece, which is dropped: "/Live/u/p/1.ts" gives "live", "u",
// "p", "1.ts".
QStringList nonBlankSegments(const QUrl &url)
{
    QStringList segments;
    for (const QString &segment : url.path().split(QLatin1Char('/')))
        if (!segment.trimmed().isEmpty())
            segments.append(segment.toLower());
    return segments;
}

} // namespace

QString PlaybackStreamCachePolicy::cacheKeyFor(std::optional<qint64> episodeId, const QString &itemType,
                                               std::optional<qint64> seriesId, const QString &sourceUrl,
                                               const QString &tmdbId)
{
    const QString type = itemType.trimmed().toUpper();
    const QString tmdb = tmdbId.trimmed();
    // The most stable identity comes first: a movie with a TMDB id keeps its key when its address
    // changes, and an episode does so when both ids are present. Anything else is keyed by its
    // address.
    if (type == QLatin1String("MOVIE") && !tmdb.isEmpty())
        return QStringLiteral("movie:tmdb:") + tmdb;
    if (type == QLatin1String("EPISODE") && seriesId && episodeId)
        return QStringLiteral("episode:%1:%2").arg(*seriesId).arg(*episodeId);
    return QStringLiteral("url:") + stableSourceUrlHash(sourceUrl);
}

// FNV-1a taken over UTF-16 units instead of bytes; the unsigned product wraps by definition.
// Changing the constants or the unit would give the same address a different key.
QString PlaybackStreamCachePolicy::stableSourceUrlHash(const QString &url)
{
    quint64 hash = kFnvOffsetBasis;
    for (const QChar unit : url) {
        hash ^= unit.unicode();
        hash *= kFnvPrime;
    }
    // Padded with zeros to 16 hex digits, so each hash has the same length.
    return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0'));
}

bool PlaybackStreamCachePolicy::isEligible(qint64 durationSeconds, const QString &itemType, const QString &streamUrl)
{
    const QString type = itemType.trimmed().toUpper();
    if (type != QLatin1String("MOVIE") && type != QLatin1String("EPISODE"))
        return false;
    if (durationSeconds <= 0)
        return false;
    const QString url = streamUrl.trimmed();
    if (url.isEmpty())
        return false;
    return !isCatchupUrl(url) && !isTokenizedUrl(url) && !isXtreamLiveUrl(url);
}

bool PlaybackStreamCachePolicy::isTokenizedUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return false;
    static const QStringList kTokenNames{QStringLiteral("token"), QStringLiteral("expires"),   QStringLiteral("expire"),
                                         QStringLiteral("exp"),   QStringLiteral("signature"), QStringLiteral("sig"),
                                         QStringLiteral("hmac"),  QStringLiteral("hash"),      QStringLiteral("auth")};
    // Parameter names are compared whole and without case, and values are ignored: "?Token=x"
    // matches, "?mytoken=x" does not.
    for (const auto &[name, value] : QUrlQuery(parsed).queryItems(QUrl::FullyDecoded))
        if (kTokenNames.contains(name.toLower()))
            return true;
    const QString path = parsed.path().toLower();
    return path.contains(QLatin1String("/token/")) || path.contains(QLatin1String("/signed/"));
}

bool PlaybackStreamCachePolicy::isXtreamLiveUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return false;
    const QStringList segments = nonBlankSegments(parsed);
    if (segments.size() <= 2)
        return false;
    // Must come before the three-segment rule, which would take "/movie/12/34.mkv" for a live
    // stream.
    if (segments.constFirst() == QLatin1String("movie") || segments.constFirst() == QLatin1String("series"))
        return false;
    if (segments.constFirst() == QLatin1String("live") && segments.size() > 3)
        return true;
    if (segments.size() != 3)
        return false;
    // Without a "live" prefix the last segment has to be a number with an optional extension:
    // "/u/p/123.ts" matches, "/u/p/film.mp4" does not.
    static const QRegularExpression kLiveId(QStringLiteral("^\\d+(?:\\.\\w+)?$"));
    return kLiveId.match(segments.at(2)).hasMatch();
}

bool PlaybackStreamCachePolicy::isCatchupUrl(const QString &url)
{
    if (url.trimmed().isEmpty())
        return false;
    const QString lower = url.toLower();
    for (const char *marker : {"/timeshift/", "timeshift=", "utc=", "lutc=", "/catchup/", "catchup="})
        if (lower.contains(QLatin1String(marker)))
            return true;
    // Both pieces are required, so a plain "index.m3u8" is not taken for catch-up.
    return lower.contains(QLatin1String("index-")) && lower.contains(QLatin1String(".m3u8"));
}

std::optional<QString> PlaybackStreamCachePolicy::inferMimeType(const QString &url)
{
    const QString lower = url.toLower();
    if (lower.startsWith(QLatin1String("rtsp://")))
        return QStringLiteral("application/x-rtsp");
    // The order settles addresses that contain several markers: "/film.mp4/index.m3u8" is a
    // playlist, not an MP4. Searching the whole text also finds an extension followed by a query.
    if (lower.contains(QLatin1String(".m3u8")))
        return QStringLiteral("application/x-mpegurl");
    if (lower.contains(QLatin1String(".mpd")))
        return QStringLiteral("application/dash+xml");
    if (lower.contains(QLatin1String(".mp4")))
        return QStringLiteral("video/mp4");
    if (lower.contains(QLatin1String(".ts")) || lower.contains(QLatin1String("output=ts")))
        return QStringLiteral("video/mp2t");
    return std::nullopt;
}
