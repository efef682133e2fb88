#include "features/playlist/data/playlist_source_health.h"

#include "core/concurrency/background_task.h"
#include "core/concurrency/shared_task.h"
#include "core/config/user_agent_resolver.h"
#include "core/network/shared_outcome.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "features/playlist/data/import/m3u_import_run.h"
#include "features/playlist/data/playlist_texts.h"

#include <algorithm>
#include <array>

namespace {

const QString kCategory = QStringLiteral("NETWORK");
constexpr qsizetype kFirstBytes = 2048;
constexpr auto kRangeOfFirstBytes = "bytes=0-2047";
constexpr int kFirstAnswerStatus = 200;
constexpr int kLastAnswerStatus = 399;

using Result = PlaylistSourceHealthResult;

bool isAnswer(int status)
{
    return status >= kFirstAnswerStatus && status <= kLastAnswerStatus;
}

std::optional<QString> optionalText(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

Result resultFor(const Playlist &playlist, std::optional<int> status, const QString &message)
{
    Result result;
    result.playlistId = playlist.id;
    result.playlistName = playlist.name;
    result.statusCode = status;
    result.message = message;
    return result;
}

Result healthyResult(const Playlist &playlist, std::optional<int> status, const QString &message)
{
    Result result = resultFor(playlist, status, message);
    result.healthy = true;
    return result;
}

Result failedResult(const Playlist &playlist, std::optional<int> status, const QString &message,
                    SourceHealthFailure failure)
{
    Result result = resultFor(playlist, status, message);
    result.failure = failure;
    return result;
}

QString formatHttpFailure(std::optional<int> status, const PlaylistTexts &t)
{
    if (!status)
        return t.pick(QStringLiteral("Aucune reponse HTTP"), QStringLiteral("No HTTP response"));
    switch (*status) {
    case 401:
        return t.pick(QStringLiteral("Authentification requise"), QStringLiteral("Authentication required"));
    case 403:
        return t.pick(QStringLiteral("Acces refuse"), QStringLiteral("Access denied"));
    case 404:
        return t.pick(QStringLiteral("Ressource introuvable"), QStringLiteral("Resource not found"));
    case 429:
        return t.pick(QStringLiteral("Trop de requetes"), QStringLiteral("Too many requests"));
    case 500:
        return t.pick(QStringLiteral("Erreur serveur"), QStringLiteral("Server error"));
    case 502:
        return t.pick(QStringLiteral("Passerelle en echec"), QStringLiteral("Bad gateway"));
    case 503:
        return t.pick(QStringLiteral("Service indisponible"), QStringLiteral("Service unavailable"));
    case 504:
        return t.pick(QStringLiteral("Timeout passerelle"), QStringLiteral("Gateway timeout"));
    default:
        return QStringLiteral("HTTP %1").arg(*status);
    }
}

QString m3uReachable(const PlaylistTexts &t)
{
    return t.pick(QStringLiteral("Source M3U accessible"), QStringLiteral("M3U source reachable"));
}

Result httpFailureResult(const Playlist &playlist, std::optional<int> status, const PlaylistTexts &t)
{
    return failedResult(playlist, status, formatHttpFailure(status, t),
                        status ? SourceHealthFailure::http : SourceHealthFailure::noHttpResponse);
}

bool isTimeout(HttpClientErrorType type)
{
    return type == HttpClientErrorType::connectionTimeout || type == HttpClientErrorType::sendTimeout ||
           type == HttpClientErrorType::receiveTimeout;
}

SourceHealthFailure failureOfHttpClientException(const HttpClientError &failure)
{
    if (failure.statusCode())
        return SourceHealthFailure::http;
    if (isTimeout(failure.type()))
        return SourceHealthFailure::timeout;
    if (failure.type() == HttpClientErrorType::badCertificate)
        return SourceHealthFailure::badCertificate;
    return SourceHealthFailure::connection;
}

// The name-resolution hint looks for words in these texts: an English text holds a hint word only where
// its French one does.
QString formatSourceHttpClientError(const HttpClientError &failure, const PlaylistTexts &t)
{
    if (failure.statusCode())
        return QStringLiteral("HTTP %1").arg(*failure.statusCode());
    if (isTimeout(failure.type()))
        return t.pick(QStringLiteral("Timeout réseau"), QStringLiteral("Network timeout"));
    switch (failure.type()) {
    case HttpClientErrorType::badCertificate:
        return t.pick(QStringLiteral("Certificat SSL invalide"), QStringLiteral("Invalid SSL certificate"));
    case HttpClientErrorType::cancel:
        return t.pick(QStringLiteral("Requête annulée"), QStringLiteral("Request cancelled"));
    case HttpClientErrorType::connectionError:
        return t.pick(QStringLiteral("Erreur de connexion réseau"), QStringLiteral("Network connection failed"));
    default:
        // The network stack's own wording may quote the address, credentials and all.
        return failure.message().isEmpty() ? t.pick(QStringLiteral("Erreur réseau inconnue"), QStringLiteral("Unknown network error"))
                                           : SensitiveDataRedactor::redactText(failure.message());
    }
}

bool isDnsRelatedFailure(const QString &message, std::optional<int> status)
{
    static const std::array<QLatin1String, 8> kHints = {
        QLatin1String("dns"),
        QLatin1String("host lookup"),
        QLatin1String("name or service not known"),
        QLatin1String("temporary failure in name resolution"),
        QLatin1String("connection error"),
        QLatin1String("network is unreachable"),
        QLatin1String("socket"),
        QLatin1String("timeout"),
    };
    if (status)
        return false;
    const QString lower = message.toLower();
    return std::any_of(kHints.begin(), kHints.end(), [&](QLatin1String hint) { return lower.contains(hint); });
}

Result sourceHealthHttpClientFailure(const Playlist &playlist, const HttpClientError &failure, const PlaylistTexts &t)
{
    Result result = failedResult(playlist, failure.statusCode(), formatSourceHttpClientError(failure, t),
                                 failureOfHttpClientException(failure));
    // Our connection-error text hides the reason, so a name that does not resolve is told by its error code.
    result.suggestsDnsReview = isDnsRelatedFailure(result.message, result.statusCode) ||
                               (!result.statusCode && failure.networkError() == QNetworkReply::HostNotFoundError);
    return result;
}

Result sourceHealthTechnicalFailure(const Playlist &playlist, const std::exception_ptr &error, const PlaylistTexts &t)
{
    return failedResult(playlist, std::nullopt, t.pick(QStringLiteral("Erreur technique: "), QStringLiteral("Technical error: ")) + redactedErrorText(error),
                        SourceHealthFailure::technical);
}

void logOutcome(const Playlist &playlist, const Result &result)
{
    const QString line = QStringLiteral("[HEALTH] Source %1 (%2): %3")
                             .arg(playlist.id)
                             .arg(SensitiveDataRedactor::redactUrl(playlist.url), result.message);
    if (result.healthy)
        diagnostics().debug(kCategory, line);
    else
        diagnostics().warning(kCategory, line);
}

// Every outcome of a check, its failures included, becomes a result.
QCoro::Task<Result> settled(Playlist playlist, QCoro::Task<Result> check, PlaylistTexts texts)
{
    Result result;
    try {
        result = co_await std::move(check);
    } catch (const HttpClientError &failure) {
        result = sourceHealthHttpClientFailure(playlist, failure, texts);
    } catch (...) {
        result = sourceHealthTechnicalFailure(playlist, std::current_exception(), texts);
    }
    logOutcome(playlist, result);
    co_return result;
}

// The account request keeps its own, longer deadline and cannot be cancelled: the check stops waiting at
// its own time-out and leaves the request to end by itself.
template <typename T> QCoro::Task<T> awaitWithin(QCoro::Task<T> task, Clock &clock, std::chrono::milliseconds timeout)
{
    const SharedTask<T> running = SharedTask<T>::start(std::move(task));
    SharedOutcome<bool> finishedInTime;
    running.whenDone([finishedInTime]() mutable {
        if (!finishedInTime.isSet())
            finishedInTime.set(true);
    });
    const std::unique_ptr<ClockTimer> expiry = clock.startTimer(timeout, [finishedInTime]() mutable {
        if (!finishedInTime.isSet())
            finishedInTime.set(false);
    });
    if (!co_await finishedInTime)
        throw HttpClientError(HttpClientErrorType::receiveTimeout, QUrl(), std::nullopt,
                              QStringLiteral("No answer within the check's time-out"));
    co_return co_await running;
}

// Only the status is judged. A short answer is read to its end so that it closes normally; a longer one,
// from a server that ignores the range, is cut off after its first bytes.
QCoro::Task<> readFirstBytes(std::shared_ptr<ByteStream> body)
{
    qsizetype read = 0;
    try {
        while (read < kFirstBytes) {
            const std::optional<QByteArray> chunk = co_await body->next();
            if (!chunk)
                co_return;
            read += chunk->size();
        }
    } catch (const HttpClientError &) {
        // A body that breaks off does not change the status that already arrived.
    }
}

bool isInactiveAccountStatus(const QString &status)
{
    return status.contains(QLatin1String("expired")) || status.contains(QLatin1String("banned")) ||
           status.contains(QLatin1String("disabled"));
}

} // namespace

PlaylistSourceHealthChecker::PlaylistSourceHealthChecker(std::shared_ptr<HttpTransport> transport,
                                                         XtreamParser &xtreamParser, M3UParser &m3uParser,
                                                         const PreferencesStore &preferences, Clock &clock)
    : m_transport(std::move(transport))
    , m_xtreamParser(xtreamParser)
    , m_m3uParser(m3uParser)
    , m_preferences(preferences)
    , m_clock(clock)
{
}

QCoro::Task<PlaylistSourceHealthResult>
PlaylistSourceHealthChecker::checkPlaylistSourceHealth(Playlist playlist, std::chrono::milliseconds timeout)
{
    QCoro::Task<Result> check = playlist.isXtream() ? checkXtream(playlist, timeout) : checkM3u(playlist, timeout);
    co_return co_await settled(std::move(playlist), std::move(check), PlaylistTexts(&m_preferences));
}

QCoro::Task<PlaylistSourceHealthResult> PlaylistSourceHealthChecker::checkNewM3uLink(Playlist playlist,
                                                                                     CancelToken cancelToken)
{
    QCoro::Task<Result> check = probeNewLink(playlist, std::move(cancelToken));
    co_return co_await settled(std::move(playlist), std::move(check), PlaylistTexts(&m_preferences));
}

QCoro::Task<PlaylistSourceHealthResult> PlaylistSourceHealthChecker::checkXtream(Playlist playlist,
                                                                                 std::chrono::milliseconds timeout)
{
    const PlaylistTexts t(&m_preferences);
    const QString username = playlist.username.trimmed();
    const QString password = playlist.password.trimmed();
    if (username.isEmpty() || password.isEmpty())
        co_return failedResult(playlist, std::nullopt, t.pick(QStringLiteral("Identifiants Xtream manquants"), QStringLiteral("Xtream credentials missing")),
                               SourceHealthFailure::missingCredentials);

    const XtreamSource source{playlist.url, username, password, optionalText(playlist.userAgent)};
    QCoro::Task<std::optional<XtreamAccountInfo>> request = m_xtreamParser.fetchAccountInfo(source);
    std::optional<XtreamAccountInfo> account;
    try {
        account = co_await awaitWithin(std::move(request), m_clock, timeout);
    } catch (const HttpClientError &failure) {
        // The portal answered, with a status the account client does not accept.
        if (failure.type() == HttpClientErrorType::badResponse && failure.statusCode())
            co_return httpFailureResult(playlist, failure.statusCode(), t);
        throw;
    }

    // The account client hands over only what an accepted answer held, not its status.
    if (account && account->auth == false)
        co_return failedResult(playlist, std::nullopt, t.pick(QStringLiteral("Identifiants Xtream invalides"), QStringLiteral("Invalid Xtream credentials")),
                               SourceHealthFailure::invalidCredentials);
    const QString status = account ? account->status.value_or(QString()).toLower() : QString();
    if (isInactiveAccountStatus(status)) {
        Result inactive = failedResult(playlist, std::nullopt, t.pick(QStringLiteral("Compte Xtream "), QStringLiteral("Xtream account ")) + status,
                                       SourceHealthFailure::accountInactive);
        inactive.accountStatus = status;
        co_return inactive;
    }
    co_return healthyResult(playlist, std::nullopt, t.pick(QStringLiteral("Source Xtream accessible"), QStringLiteral("Xtream source reachable")));
}

QCoro::Task<PlaylistSourceHealthResult> PlaylistSourceHealthChecker::checkM3u(Playlist playlist,
                                                                              std::chrono::milliseconds timeout)
{
    const PlaylistTexts t(&m_preferences);
    const QString accessible = m3uReachable(t);
    HttpHeaders headers;
    headers.set(QStringLiteral("User-Agent"),
                UserAgentResolver::forRequest(optionalText(playlist.userAgent), &m_preferences));
    const HttpResponse head =
        co_await runDirectHealthRequest(headers, "HEAD", playlist.url, ResponseBody::buffered, timeout);
    if (isAnswer(head.status))
        co_return healthyResult(playlist, head.status, accessible);

    headers.set(QStringLiteral("Range"), QLatin1String(kRangeOfFirstBytes));
    const HttpResponse ranged =
        co_await runDirectHealthRequest(headers, "GET", playlist.url, ResponseBody::stream, timeout);
    co_await readFirstBytes(ranged.stream);
    if (isAnswer(ranged.status))
        co_return healthyResult(playlist, ranged.status, accessible);
    co_return httpFailureResult(playlist, ranged.status, t);
}

QCoro::Task<PlaylistSourceHealthResult> PlaylistSourceHealthChecker::probeNewLink(Playlist playlist,
                                                                                  CancelToken cancelToken)
{
    // Arguments are computed before the await: temporaries inside an awaited call are not safe with every
    // compiler we build with.
    std::optional<QString> userAgent = resolveConfiguredUserAgent(m_preferences, optionalText(playlist.userAgent));
    const M3uLinkProbe probe =
        co_await m_m3uParser.probeLink(playlist.url, std::move(cancelToken), std::move(userAgent));
    const PlaylistTexts t(&m_preferences);
    if (!probe.format)
        co_return httpFailureResult(playlist, probe.statusCode, t);

    Result result =
        probe.format == M3uFormat::m3u
            ? healthyResult(playlist, probe.statusCode, m3uReachable(t))
            : resultFor(playlist, probe.statusCode,
                        t.pick(QStringLiteral("Le lien ne mène pas à une playlist M3U"), QStringLiteral("The link does not lead to an M3U playlist")));
    result.format = probe.format;
    co_return result;
}

QCoro::Task<HttpResponse> PlaylistSourceHealthChecker::runDirectHealthRequest(HttpHeaders headers, QByteArray method,
                                                                              QString url, ResponseBody body,
                                                                              std::chrono::milliseconds timeout)
{
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(url);
    request.headers = std::move(headers);
    request.connectTimeout = timeout;
    request.sendTimeout = timeout;
    request.receiveTimeout = timeout;
    request.acceptStatus = [](int) { return true; };
    request.responseBody = body;
    co_return co_await m_transport->send(std::move(request));
}
