#include "features/player/domain/stream/stream_request_rules.h"

#include "features/player/domain/playback_stream_cache_policy.h"

#include <QDir>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinReadTimeoutMs = 1000;
constexpr int kMaxReadTimeoutMs = 300000;
constexpr int kMinLiveCacheSeconds = 5;
constexpr int kMaxLiveCacheSeconds = 20;

QString reconnectOptions(bool reconnect, qint64 readTimeoutMicroseconds)
{
    const QString head = reconnect ? QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_delay_max=5")
                                   : QStringLiteral("reconnect=0,reconnect_streamed=0,http_persistent=0");
    return head + QStringLiteral(",rw_timeout=") + QString::number(readTimeoutMicroseconds);
}

} // namespace

std::optional<QString> localPlaybackUriFromPath(const std::optional<QString> &path)
{
    const QString trimmed = path ? path->trimmed() : QString();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl parsed(trimmed, QUrl::StrictMode);
    const QString scheme = parsed.isValid() ? parsed.scheme().toLower() : QString();
    static const QStringList kNetworkSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("rtmp"),
                                             QStringLiteral("rtsp"), QStringLiteral("udp")};
    if (kNetworkSchemes.contains(scheme) || trimmed.startsWith(QLatin1String("file://")))
        return trimmed;
    return QUrl::fromLocalFile(QDir::fromNativeSeparators(trimmed)).toString(QUrl::FullyEncoded);
}

bool isLocalPlaybackUri(const std::optional<QString> &uri)
{
    return uri && QUrl(*uri).scheme().toLower() == QLatin1String("file");
}

QString effectivePlaybackUrl(const std::optional<QString> &localPath, const QString &streamUrl)
{
    return localPlaybackUriFromPath(localPath).value_or(streamUrl);
}

void StreamCookies::merge(const QStringList &setCookieValues)
{
    for (const QString &value : setCookieValues) {
        const QString pair = value.section(QLatin1Char(';'), 0, 0);
        const QStringList parts = pair.split(QLatin1Char('='));
        if (parts.size() < 2)
            continue;
        const QString name = parts.constFirst().trimmed();
        const QString cookie = parts.mid(1).join(QLatin1Char('=')).trimmed();
        if (name.isEmpty())
            continue;
        const auto existing = std::find_if(m_cookies.begin(), m_cookies.end(),
                                           [&name](const auto &entry) { return entry.first == name; });
        if (existing != m_cookies.end())
            existing->second = cookie;
        else
            m_cookies.append({name, cookie});
    }
}

std::optional<QString> StreamCookies::header() const
{
    if (m_cookies.isEmpty())
        return std::nullopt;
    QStringList pairs;
    for (const auto &[name, value] : m_cookies)
        pairs.append(name + QLatin1Char('=') + value);
    return pairs.join(QStringLiteral("; "));
}

RequestHeaders buildHttpHeaders(const std::optional<QString> &cookieHeader, const std::optional<QString> &referer,
                                const QString &userAgent)
{
    RequestHeaders headers{
        {QStringLiteral("User-Agent"), userAgent},
        {QStringLiteral("Accept"), QStringLiteral("*/*")},
        {QStringLiteral("Accept-Encoding"), QStringLiteral("identity")},
        {QStringLiteral("Connection"), QStringLiteral("keep-alive")},
    };
    if (referer && !referer->isEmpty()) {
        headers.append({QStringLiteral("Referer"), *referer});
        const QUrl parsed(*referer, QUrl::StrictMode);
        if (parsed.isValid() && !parsed.scheme().isEmpty() && !parsed.host().isEmpty()) {
            QString origin = parsed.scheme() + QStringLiteral("://") + parsed.host();
            if (parsed.port() >= 0)
                origin += QLatin1Char(':') + QString::number(parsed.port());
            headers.append({QStringLiteral("Origin"), origin});
        }
    }
    if (cookieHeader && !cookieHeader->isEmpty())
        headers.append({QStringLiteral("Cookie"), *cookieHeader});
    return headers;
}

std::optional<QString> resolvePlaybackReferer(const std::optional<QString> &probeReferer, const QString &streamUrl)
{
    const QString fromProbe = probeReferer ? probeReferer->trimmed() : QString();
    if (!fromProbe.isEmpty())
        return fromProbe;
    const QString own = streamUrl.trimmed();
    if (PlaybackStreamCachePolicy::isCatchupUrl(own) && !own.isEmpty())
        return own;
    return std::nullopt;
}

EngineProperties StreamEngineOptions::engineWide(const RuntimePlayerConfig &config)
{
    return {
        {QStringLiteral("force-seekable"), QStringLiteral("yes")},
        {QStringLiteral("demuxer-lavf-analyzeduration"), QStringLiteral("10")},
        {QStringLiteral("demuxer-lavf-probesize"), QStringLiteral("10000000")},
        {QStringLiteral("network-timeout"), QString::number(config.connectTimeoutSeconds())},
        {QStringLiteral("stream-lavf-o"), reconnectOptions(true, config.readTimeoutMicroseconds())},
        {QStringLiteral("cache"), QStringLiteral("yes")},
        {QStringLiteral("cache-secs"), QString::number(config.bufferSeconds())},
        {QStringLiteral("cache-on-disk"), QStringLiteral("no")},
        {QStringLiteral("hwdec"), QStringLiteral("auto")},
        {QStringLiteral("audio-spdif"), QString()},
        {QStringLiteral("msg-level"), QStringLiteral("all=warn")},
    };
}

StreamEngineOptions::PerStream StreamEngineOptions::perStream(bool isLive, bool isCatchupAddress,
                                                              bool isXtreamStyleAddress,
                                                              const RuntimePlayerConfig &config, int bufferMinMs)
{
    const bool xtreamLive = isLive && !isCatchupAddress && isXtreamStyleAddress;
    const qint64 readTimeoutMicroseconds =
        qint64(std::clamp(config.readTimeoutMs(), kMinReadTimeoutMs, kMaxReadTimeoutMs)) * 1000;
    const int cacheSeconds =
        isLive ? int(std::lround(std::clamp(bufferMinMs / 1000.0, double(kMinLiveCacheSeconds), double(kMaxLiveCacheSeconds))))
               : config.bufferSeconds();
    PerStream options;
    options.profile = xtreamLive ? QStringLiteral("xtream_live_no_reconnect")
                                 : (isLive ? QStringLiteral("live_fast_start") : QStringLiteral("default_reconnect"));
    options.properties = {
        {QStringLiteral("stream-lavf-o"), reconnectOptions(!xtreamLive, readTimeoutMicroseconds)},
        {QStringLiteral("demuxer-lavf-analyzeduration"), isLive ? QStringLiteral("2") : QStringLiteral("10")},
        {QStringLiteral("demuxer-lavf-probesize"), isLive ? QStringLiteral("1048576") : QStringLiteral("10000000")},
        {QStringLiteral("cache-secs"), QString::number(cacheSeconds)},
    };
    return options;
}
