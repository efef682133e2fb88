#include "features/playlist/data/playlist_source_health.h"

#include "core/config/user_agent_resolver.h"
#include "core/errors/error_description.h"
#include "features/playlist/data/m3u_import_run.h"
#include "features/playlist/data/m3u_parser.h"
#include "features/playlist/data/xtream_urls.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

bool isAnswer(int status)
{
    return status >= 200 && status <= 399;
}

QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

std::optional<QString> textOrNone(const QString &text)
{
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

PlaylistSourceHealth::PlaylistSourceHealth(std::shared_ptr<HttpTransport> transport, const PreferencesStore *preferences, M3UParser &parser)
    : m_transport(std::move(transport))
    , m_preferences(preferences)
    , m_parser(parser)
{
}

PlaylistSourceHealthResult PlaylistSourceHealth::resultFor(const Playlist &playlist)
{
    PlaylistSourceHealthResult result;
    result.playlistId = playlist.id;
    result.playlistName = playlist.name;
    return result;
}

QString PlaylistSourceHealth::formEncode(const QString &value)
{
    QByteArray encoded = QUrl::toPercentEncoding(value);
    encoded.replace("%20", "+");
    return QString::fromLatin1(encoded);
}

QString PlaylistSourceHealth::formatHttpFailure(std::optional<int> status)
{
    if (!status)
        return QStringLiteral("Aucune reponse HTTP");
    switch (*status) {
    case 401:
        return QStringLiteral("Authentification requise");
    case 403:
        return QStringLiteral("Acces refuse");
    case 404:
        return QStringLiteral("Ressource introuvable");
    case 429:
        return QStringLiteral("Trop de requetes");
    case 500:
        return QStringLiteral("Erreur serveur");
    case 502:
        return QStringLiteral("Passerelle en echec");
    case 503:
        return QStringLiteral("Service indisponible");
    case 504:
        return QStringLiteral("Timeout passerelle");
    default:
        return QStringLiteral("HTTP ") + QString::number(*status);
    }
}

SourceHealthFailure PlaylistSourceHealth::failureOfHttpClientException(const HttpClientError &error)
{
    if (error.statusCode())
        return SourceHealthFailure::http;
    switch (error.type()) {
    case HttpClientErrorType::connectionTimeout:
    case HttpClientErrorType::sendTimeout:
    case HttpClientErrorType::receiveTimeout:
        return SourceHealthFailure::timeout;
    case HttpClientErrorType::badCertificate:
        return SourceHealthFailure::badCertificate;
    default:
        return SourceHealthFailure::connection;
    }
}

QString PlaylistSourceHealth::formatSourceHttpClientError(const HttpClientError &error)
{
    if (error.statusCode())
        return QStringLiteral("HTTP ") + QString::number(*error.statusCode());
    switch (error.type()) {
    case HttpClientErrorType::connectionTimeout:
    case HttpClientErrorType::sendTimeout:
    case HttpClientErrorType::receiveTimeout:
        return QStringLiteral("Timeout réseau");
    case HttpClientErrorType::badCertificate:
        return QStringLiteral("Certificat SSL invalide");
    case HttpClientErrorType::cancel:
        return QStringLiteral("Requête annulée");
    case HttpClientErrorType::connectionError:
        return QStringLiteral("Erreur de connexion réseau");
    case HttpClientErrorType::badResponse:
    case HttpClientErrorType::unknown:
        return error.message().isEmpty() ? QStringLiteral("Erreur réseau inconnue") : error.message();
    }
    return QStringLiteral("Erreur réseau inconnue");
}

bool PlaylistSourceHealth::isDnsRelatedFailure(const QString &message, std::optional<int> status)
{
    if (status)
        return false;
    const QString lower = message.toLower();
    for (const char *needle : {"dns", "host lookup", "name or service not known", "temporary failure in name resolution",
                               "connection error", "network is unreachable", "socket", "timeout"}) {
        if (lower.contains(QLatin1String(needle)))
            return true;
    }
    return false;
}

PlaylistSourceHealthResult PlaylistSourceHealth::httpFailure(const Playlist &playlist, std::optional<int> status)
{
    PlaylistSourceHealthResult result = resultFor(playlist);
    result.statusCode = status;
    result.message = formatHttpFailure(status);
    result.failure = status ? SourceHealthFailure::http : SourceHealthFailure::noHttpResponse;
    return result;
}

PlaylistSourceHealthResult PlaylistSourceHealth::clientFailure(const Playlist &playlist, const HttpClientError &error)
{
    PlaylistSourceHealthResult result = resultFor(playlist);
    result.statusCode = error.statusCode();
    result.message = formatSourceHttpClientError(error);
    result.suggestsDnsReview = isDnsRelatedFailure(result.message, result.statusCode);
    result.failure = failureOfHttpClientException(error);
    return result;
}

PlaylistSourceHealthResult PlaylistSourceHealth::technicalFailure(const Playlist &playlist, const QString &error)
{
    PlaylistSourceHealthResult result = resultFor(playlist);
    result.message = QStringLiteral("Erreur technique: ") + error;
    result.failure = SourceHealthFailure::technical;
    return result;
}

QCoro::Task<HttpResponse> PlaylistSourceHealth::request(QByteArray method, QString url, HttpHeaders headers,
                                                        std::chrono::milliseconds timeout)
{
    HttpRequest request = HttpRequest::get(url);
    request.method = std::move(method);
    request.headers = std::move(headers);
    request.connectTimeout = timeout;
    request.sendTimeout = timeout;
    request.receiveTimeout = timeout;
    request.acceptStatus = [](int) { return true; };
    HttpClient client(m_transport);
    co_return co_await client.send(std::move(request));
}

QCoro::Task<PlaylistSourceHealthResult> PlaylistSourceHealth::checkPlaylistSourceHealth(Playlist playlist, std::chrono::milliseconds timeout)
{
    try {
        if (playlist.type == QLatin1String("XTREAM"))
            co_return co_await checkXtream(playlist, timeout);
        co_return co_await checkM3u(playlist, timeout);
    } catch (const HttpClientError &error) {
        co_return clientFailure(playlist, error);
    } catch (...) {
        co_return technicalFailure(playlist, ErrorDescription(std::current_exception()).text);
    }
}

QCoro::Task<PlaylistSourceHealthResult> PlaylistSourceHealth::checkXtream(Playlist playlist, std::chrono::milliseconds timeout)
{
    const QString username = playlist.username.trimmed();
    const QString password = playlist.password.trimmed();
    if (username.isEmpty() || password.isEmpty()) {
        PlaylistSourceHealthResult result = resultFor(playlist);
        result.message = QStringLiteral("Identifiants Xtream manquants");
        result.failure = SourceHealthFailure::missingCredentials;
        co_return result;
    }
    const QString url = XtreamUrls::normalizeBaseUrl(playlist.url) + QStringLiteral("/player_api.php?username=") + formEncode(username)
        + QStringLiteral("&password=") + formEncode(password);
    HttpHeaders headers;
    headers.set(QStringLiteral("Accept"), QStringLiteral("application/json"));
    headers.set(QStringLiteral("User-Agent"), UserAgentResolver::forRequest(textOrNone(playlist.userAgent), m_preferences));
    const HttpResponse response = co_await request("GET", url, headers, timeout);
    if (!isAnswer(response.status))
        co_return httpFailure(playlist, response.status);
    PlaylistSourceHealthResult result = resultFor(playlist);
    result.statusCode = response.status;
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    const QJsonValue userInfo = document.isObject() ? document.object().value(QStringLiteral("user_info")) : QJsonValue();
    if (userInfo.isObject()) {
        const QJsonObject info = userInfo.toObject();
        if (textOf(info.value(QStringLiteral("auth"))) == u"0") {
            result.message = QStringLiteral("Identifiants Xtream invalides");
            result.failure = SourceHealthFailure::invalidCredentials;
            co_return result;
        }
        const QString status = textOf(info.value(QStringLiteral("status"))).toLower();
        if (status.contains(u"expired") || status.contains(u"banned") || status.contains(u"disabled")) {
            result.message = QStringLiteral("Compte Xtream ") + status;
            result.failure = SourceHealthFailure::accountInactive;
            result.accountStatus = status;
            co_return result;
        }
    }
    result.healthy = true;
    result.message = QStringLiteral("Source Xtream accessible");
    co_return result;
}

QCoro::Task<PlaylistSourceHealthResult> PlaylistSourceHealth::checkM3u(Playlist playlist, std::chrono::milliseconds timeout)
{
    HttpHeaders headers;
    headers.set(QStringLiteral("User-Agent"), UserAgentResolver::forRequest(textOrNone(playlist.userAgent), m_preferences));
    const HttpResponse head = co_await request("HEAD", playlist.url, headers, timeout);
    int status = head.status;
    if (!isAnswer(status)) {
        headers.set(QStringLiteral("Range"), QStringLiteral("bytes=0-2047"));
        const HttpResponse ranged = co_await request("GET", playlist.url, headers, timeout);
        status = ranged.status;
    }
    if (!isAnswer(status))
        co_return httpFailure(playlist, status);
    PlaylistSourceHealthResult result = resultFor(playlist);
    result.healthy = true;
    result.statusCode = status;
    result.message = QStringLiteral("Source M3U accessible");
    co_return result;
}

QCoro::Task<PlaylistSourceHealthResult> PlaylistSourceHealth::checkNewM3uLink(Playlist playlist, CancelToken cancelToken)
{
    try {
        const std::optional<QString> userAgent =
            m_preferences ? resolveConfiguredUserAgent(*m_preferences, textOrNone(playlist.userAgent)) : textOrNone(playlist.userAgent);
        const M3uLinkProbe probe = co_await m_parser.probeLink(playlist.url, cancelToken, userAgent);
        if (!probe.format)
            co_return httpFailure(playlist, probe.statusCode);
        PlaylistSourceHealthResult result = resultFor(playlist);
        result.healthy = *probe.format == M3uFormat::m3u;
        result.statusCode = probe.statusCode;
        result.message = result.healthy ? QStringLiteral("Source M3U accessible") : QStringLiteral("Le lien ne mène pas à une playlist M3U");
        result.format = probe.format;
        co_return result;
    } catch (const HttpClientError &error) {
        co_return clientFailure(playlist, error);
    } catch (...) {
        co_return technicalFailure(playlist, ErrorDescription(std::current_exception()).text);
    }
}
