#include "features/sources/domain/source_link_detection.h"

#include "core/utils/text_spaces.h"

#include <QRegularExpression>
#include <QUrl>

namespace SourceLinks {
namespace {

std::optional<QUrl> parse(const QString &text)
{
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

bool isWebScheme(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

int defaultPort(const QUrl &url)
{
    return url.scheme() == QLatin1String("https") ? 443 : 80;
}

QString normalized(QUrl url)
{
    if (url.port() == defaultPort(url))
        url.setPort(-1);
    return url.toString(QUrl::FullyEncoded);
}

QString origin(const QUrl &url)
{
    QString text = url.scheme() + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
    if (url.port() != -1 && url.port() != defaultPort(url))
        text += QLatin1Char(':') + QString::number(url.port());
    return text;
}

// Form-encoded query values: "+" is a space.
std::optional<QString> queryValue(const QUrl &url, QLatin1String key)
{
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QStringView pair : QStringView(query).split(u'&')) {
        const qsizetype equals = pair.indexOf(u'=');
        const QStringView name = equals < 0 ? pair : pair.first(equals);
        QByteArray decodedName = name.toUtf8().replace('+', ' ');
        if (QUrl::fromPercentEncoding(decodedName) != key)
            continue;
        QByteArray value = equals < 0 ? QByteArray() : pair.sliced(equals + 1).toUtf8().replace('+', ' ');
        return QUrl::fromPercentEncoding(value);
    }
    return std::nullopt;
}

} // namespace

QString normalizeUrl(const QString &text)
{
    const QString trimmed = TextSpaces::trimmed(text);
    if (trimmed.isEmpty())
        return trimmed;
    const std::optional<QUrl> url = parse(trimmed);
    if (url && !url->host().isEmpty() && isWebScheme(*url))
        return normalized(*url);
    // A link of another scheme with a host stays as it is: "http://" in front of it would make its
    // scheme the host.
    if (url && !url->host().isEmpty())
        return trimmed;
    if (trimmed.contains(QLatin1Char('.')) || trimmed.contains(QLatin1Char(':')) || trimmed.contains(QLatin1Char('/'))) {
        if (const std::optional<QUrl> prefixed = parse(QStringLiteral("http://") + trimmed); prefixed && !prefixed->host().isEmpty())
            return normalized(*prefixed);
    }
    return trimmed;
}

std::optional<XtreamLinkCredentials> tryParseXtreamFromM3uUrl(const QString &text)
{
    std::optional<QUrl> url = parse(text);
    if (!url)
        return std::nullopt;
    if (url->scheme().isEmpty()) {
        url = parse(QStringLiteral("http://") + text);
        if (!url)
            return std::nullopt;
    }
    if (url->host().isEmpty() || !isWebScheme(*url))
        return std::nullopt;
    const std::optional<QString> username = queryValue(*url, QLatin1String("username"));
    const std::optional<QString> password = queryValue(*url, QLatin1String("password"));
    if (!username || !password)
        return std::nullopt;
    return XtreamLinkCredentials{origin(*url), *username, *password};
}

QString hostOf(const QString &text)
{
    const std::optional<QUrl> url = parse(text);
    return url ? url->host() : QString();
}

UrlDetectionState buildUrlDetectionState(const QString &text)
{
    if (text.isEmpty())
        return {};
    // The normalised link is what the submission saves, so a scheme-less "host:port/…" link with both
    // keys is recognised as the Xtream source it will be saved as.
    std::optional<XtreamLinkCredentials> xtream = tryParseXtreamFromM3uUrl(text);
    if (!xtream)
        xtream = tryParseXtreamFromM3uUrl(normalizeUrl(text));
    if (xtream) {
        const QString host = hostOf(text);
        return UrlDetectionState{DetectedSourceType::xtream, xtream->server, xtream->username, xtream->password,
                                 host.isEmpty() ? std::nullopt : std::optional<QString>(host)};
    }
    if (const std::optional<QUrl> url = parse(text); url && !url->scheme().isEmpty() && !url->host().isEmpty())
        return UrlDetectionState{DetectedSourceType::m3u, {}, {}, {}, url->host()};
    if (text.contains(QLatin1Char('.'))) {
        if (const std::optional<QUrl> url = parse(QStringLiteral("http://") + text); url && !url->host().isEmpty())
            return UrlDetectionState{DetectedSourceType::m3u, {}, {}, {}, url->host()};
    }
    return UrlDetectionState{DetectedSourceType::invalid, {}, {}, {}, {}};
}

QString normalizeXtreamHost(const QString &text)
{
    if (const std::optional<QUrl> url = parse(normalizeUrl(text)); url && !url->host().isEmpty() && isWebScheme(*url))
        return origin(*url);
    return TextSpaces::trimmed(text);
}

UrlDetectionState detectCredentials(const QString &server, const QString &username, const QString &password)
{
    const QString serverText = TextSpaces::trimmed(server);
    const QString user = TextSpaces::trimmed(username);
    const QString secret = TextSpaces::trimmed(password);
    const QString serverValue = serverText.isEmpty() ? QString() : normalizeXtreamHost(serverText);
    const bool complete = !serverText.isEmpty() && !user.isEmpty() && !secret.isEmpty();
    const QString host = hostOf(serverValue);
    UrlDetectionState state;
    state.type = complete ? DetectedSourceType::xtream : DetectedSourceType::none;
    if (complete) {
        state.server = serverValue;
        state.username = user;
        state.password = secret;
    }
    if (!host.isEmpty())
        state.suggestedName = host;
    return state;
}

QString xtreamM3uUrl(const QString &server, const QString &username, const QString &password)
{
    return server + QStringLiteral("/get.php?username=") + username + QStringLiteral("&password=") + password
        + QStringLiteral("&type=m3u_plus&output=ts");
}

MaskedLink maskPassword(const QString &link)
{
    static const QRegularExpression password(QStringLiteral("([?&]password=)([^&#]+)"), QRegularExpression::CaseInsensitiveOption);
    MaskedLink result{link, false};
    result.text.replace(password, QStringLiteral("\\1") + QString(8, QChar(0x2022)));
    result.masked = result.text != link;
    return result;
}

} // namespace SourceLinks
