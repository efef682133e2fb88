#include "features/player/domain/stream/playback_error_rules.h"

#include "features/player/domain/playable_item.h"
#include "features/player/domain/playback_stream_cache_policy.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

bool containsAny(const QString &text, std::initializer_list<const char *> needles)
{
    for (const char *needle : needles)
        if (text.contains(QLatin1String(needle)))
            return true;
    return false;
}

QStringList nonEmptySegments(const QUrl &url)
{
    QStringList segments;
    for (const QString &segment : url.path().split(QLatin1Char('/')))
        if (!segment.isEmpty())
            segments.append(segment);
    return segments;
}

} // namespace

std::optional<ServerErrorKind> PlaybackErrorRules::classifyServerError(const QString &error, bool hasOpenedStream)
{
    const QString lower = error.toLower();
    if (const std::optional<int> status = httpErrorStatus(error)) {
        if (*status == 401 || *status == 403)
            return ServerErrorKind::serverRejected;
        if (*status == 404 || *status == 410)
            return ServerErrorKind::contentUnavailable;
        return std::nullopt;
    }
    if (lower.contains(QLatin1String("nohost")))
        return hasOpenedStream ? ServerErrorKind::connectionLimit : ServerErrorKind::serverRejected;
    if (lower.contains(QLatin1String("failed to open")))
        return ServerErrorKind::contentUnavailable;
    return std::nullopt;
}

QString PlaybackErrorRules::inferErrorCode(const QString &error)
{
    const QString lower = error.toLower();
    static const QRegularExpression kHttpStatus(QStringLiteral("\\bhttp\\s*([1-5][0-9]{2})\\b"));
    static const QRegularExpression kBareStatus(QStringLiteral("\\b([1-5][0-9]{2})\\b"));
    for (const QRegularExpression *pattern : {&kHttpStatus, &kBareStatus}) {
        const QRegularExpressionMatch match = pattern->match(lower);
        if (match.hasMatch())
            return QStringLiteral("http_") + match.captured(1);
    }
    if (lower.contains(QLatin1String("timeout")))
        return QStringLiteral("timeout");
    if (lower.contains(QLatin1String("failed to open")))
        return QStringLiteral("failed_to_open");
    if (containsAny(lower, {"host lookup", "network", "socket"}))
        return QStringLiteral("network_error");
    if (containsAny(lower, {"decoder", "codec"}))
        return QStringLiteral("decoder_error");
    if (containsAny(lower, {"unauthorized", "forbidden"}))
        return QStringLiteral("auth_error");
    return QStringLiteral("unknown");
}

QString PlaybackErrorRules::inferErrorFamily(const QString &error)
{
    const QString lower = error.toLower();
    if (containsAny(lower, {"401", "403", "unauthorized", "forbidden"}))
        return QStringLiteral("auth");
    if (containsAny(lower, {"timeout", "socket", "network", "host lookup"}))
        return QStringLiteral("network");
    if (containsAny(lower, {"decoder", "codec"}))
        return QStringLiteral("decoder");
    if (lower.contains(QLatin1String("http")))
        return QStringLiteral("http");
    return QStringLiteral("unknown");
}

std::optional<int> PlaybackErrorRules::httpErrorStatus(const QString &error)
{
    static const QRegularExpression kHttpError(QStringLiteral("^http: HTTP error (\\d{3})\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch status = kHttpError.match(error);
    return status.hasMatch() ? std::optional<int>(status.captured(1).toInt()) : std::nullopt;
}

bool PlaybackErrorRules::isMediaOpenTimeout(const QString &error)
{
    const QString lower = error.toLower();
    return lower.contains(QLatin1String("media_open_timeout")) || lower.contains(QLatin1String("timeoutexception"));
}

bool PlaybackErrorRules::isCatchupStreamUrl(const QString &url)
{
    return PlaybackStreamCachePolicy::isCatchupUrl(url);
}

bool PlaybackErrorRules::matchesXtreamStyleUrlPattern(const QString &url)
{
    static const QRegularExpression kXtreamPath(
        QStringLiteral("^/(movie/|series/|live/)?[^/]+/[^/]+/\\d+(?:\\.\\w+)?$"));
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString path = parsed.isValid() ? parsed.path() : QString();
    return kXtreamPath.match(path).hasMatch();
}

std::optional<XtreamCredentials> PlaybackErrorRules::tryExtractXtreamCredentials(const QString &url)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return std::nullopt;
    const QStringList segments = nonEmptySegments(parsed);
    if (segments.size() <= 2)
        return std::nullopt;
    XtreamCredentials credentials;
    const QString first = segments.constFirst().toLower();
    if (first == QLatin1String("live") || first == QLatin1String("movie") || first == QLatin1String("series")) {
        if (segments.size() < 4)
            return std::nullopt;
        credentials.username = segments.at(1);
        credentials.password = segments.at(2);
    } else {
        credentials.username = segments.at(0);
        credentials.password = segments.at(1);
    }
    credentials.baseUrl = parsed.scheme() + QStringLiteral("://") + parsed.host();
    if (parsed.port() >= 0)
        credentials.baseUrl += QLatin1Char(':') + QString::number(parsed.port());
    return credentials;
}

QString PlaybackErrorRules::sanitizeErrorForDisplay(const QString &text)
{
    static const QRegularExpression kCodePrefix(QStringLiteral("^ERROR_CODE_[A-Z0-9_]+:\\s*"));
    static const QRegularExpression kAddress(QStringLiteral("https?://\\S+"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString cleaned = text;
    const QRegularExpressionMatch prefix = kCodePrefix.match(cleaned);
    if (prefix.hasMatch() && !cleaned.mid(prefix.capturedLength()).trimmed().isEmpty())
        cleaned = cleaned.mid(prefix.capturedLength());
    return cleaned.replace(kAddress, QStringLiteral("[URL masquée]"));
}

QString PlaybackErrorRules::defaultPlaybackErrorDetail(const QString &languageCode)
{
    if (languageCode == QLatin1String("fr"))
        return QStringLiteral("Cette source ne peut pas être ouverte. Réessayez ou choisissez une autre source disponible.");
    return QStringLiteral("This source cannot be opened. Try again or choose another available source.");
}

bool PlaybackErrorRules::looksLikeHostOrUrl(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QUrl parsed(trimmed, QUrl::StrictMode);
    if (parsed.isValid() && !parsed.scheme().isEmpty() && !parsed.host().isEmpty())
        return true;
    static const QRegularExpression kDottedHost(QStringLiteral("(^|[\\s])([A-Z0-9-]+\\.)+[A-Z]{2,}($|[\\s])"),
                                                QRegularExpression::CaseInsensitiveOption);
    return kDottedHost.match(trimmed).hasMatch();
}

QString inferStreamKind(const Channel &channel)
{
    if (playableKindOf(channel) == PlayableItemKind::replay || PlaybackErrorRules::isCatchupStreamUrl(channel.streamUrl))
        return QStringLiteral("replay");
    if (channel.isLive())
        return QStringLiteral("live");
    if (channel.itemType.toUpper() == QLatin1String("EPISODE"))
        return QStringLiteral("episode");
    return QStringLiteral("vod");
}
