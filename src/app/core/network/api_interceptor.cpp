/*
 * Prepares HTTP requests and tries to recover from backend failures. `intercept` passes the
 * prepared request on; errors from other hosts go straight back, a 401 leads to a token refresh
 * and a replay, and other failures are put to the retry policy. Replays go through a separate
 * client on the same transport, with the retry count and time waited carried in the request's
 * extras. Requests that meet a 401 together share one refresh through `m_refreshInFlight`.
 */
#include "core/network/api_interceptor.h"

#include "core/config/api_config.h"
#include "core/config/app_client_info.h"
#include "core/config/feature_flags.h"
#include "core/network/network_retry_policy.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/diagnostics_service.h"

#include <QJsonObject>

namespace {

const QString kCategory = QStringLiteral("NETWORK");
const QString kRetryCountKey = QStringLiteral("retryCount");
const QString kRetryElapsedKey = QStringLiteral("retryElapsedMs");
const QString kDisableRetriesKey = QStringLiteral("disableRetries");
const QString kRefreshPath = QStringLiteral("/auth/refresh");
constexpr int kUnauthorized = 401;
constexpr int kForbidden = 403;
constexpr int kOk = 200;

// Gives an address without a port the default of its scheme, so that https with no port and https
// with 443 compare as equal.
int defaultPort(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

void print(const QString &line)
{
    diagnostics().info(kCategory, line);
}

void developerLog(const QString &line)
{
    DiagnosticsLogger::developerLog(QStringLiteral("ApiInterceptor"), line);
}

QString statusText(const std::optional<int> &status)
{
    return status ? QString::number(*status) : QStringLiteral("null");
}

void setBackendCredentials(HttpRequest &request)
{
    request.headers.set(QStringLiteral("apikey"), ApiConfig::apiKey());
    for (auto it = AppClientInfo::headers().cbegin(); it != AppClientInfo::headers().cend(); ++it)
        request.headers.set(it.key(), it.value());
    // The request now carries the key and client headers, so redirects are limited to the same
    // origin.
    request.sameOriginRedirectsOnly = true;
}

} // namespace

ApiInterceptor::ApiInterceptor(PreferencesStore &preferences, std::shared_ptr<HttpTransport> transport,
                               std::function<double()> random)
    : m_preferences(preferences)
    , m_transport(std::move(transport))
    , m_random(std::move(random))
{
}

bool ApiInterceptor::isBackendRequest(const QUrl &url)
{
    // Scheme, host and port must all match; the path is not compared. Plain http to the host of an
    // https backend is therefore not a backend request and gets no credentials.
    const QUrl base = ApiConfig::baseUrl();
    return url.scheme() == base.scheme() && url.host() == base.host() && defaultPort(url) == defaultPort(base);
}

void ApiInterceptor::prepare(HttpRequest &request) const
{
    if (isBackendRequest(request.url())) {
        setBackendCredentials(request);
        // Without a token the Authorization header stays as the caller left it.
        if (const std::optional<QString> token = accessToken(); token && !token->isEmpty())
            request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
    }
    // One configured value serves all three timeouts, and only where the request has none of its
    // own.
    const std::chrono::milliseconds timeout(FeatureFlags::apiConnectTimeoutMs());
    if (!request.connectTimeout)
        request.connectTimeout = timeout;
    if (!request.receiveTimeout)
        request.receiveTimeout = timeout;
    if (!request.sendTimeout)
        request.sendTimeout = timeout;
    // A count already present is kept, so a replayed request does not start again from 0.
    if (!request.extras.contains(kRetryCountKey))
        request.extras.insert(kRetryCountKey, 0);
}

QCoro::Task<HttpResponse> ApiInterceptor::intercept(HttpRequest request, Next next)
{
    prepare(request);
    // A catch block cannot contain co_await, so the error is copied out and handled after it.
    // Exceptions other than HttpError pass straight to the caller.
    std::optional<HttpError> failure;
    try {
        co_return co_await next(std::move(request));
    } catch (const HttpError &error) {
        failure = error;
    }
    if (!isBackendRequest(failure->request().url()))
        throw *failure;
    // Tested before the switch that disables retries: such a request still gets its token refresh
    // and replay after a 401.
    if (failure->statusCode() == kUnauthorized)
        co_return co_await handleUnauthorized(std::move(*failure));
    if (failure->request().extras.value(kDisableRetriesKey).toBool())
        throw *failure;
    co_return co_await handleTransientFailure(std::move(*failure));
}

QCoro::Task<HttpResponse> ApiInterceptor::handleUnauthorized(HttpError error)
{
    const QString path = error.request().path;
    print(QStringLiteral("[AUTH] backend 401 on %1, attempting token refresh").arg(path));
    // A 401 from the refresh endpoint itself cannot be cured by another refresh, so the session is
    // cleared and the error goes back.
    if (path.contains(kRefreshPath)) {
        co_await clearAuthData(QStringLiteral("refresh endpoint rejected with 401 path=") + path);
        throw error;
    }
    std::optional<HttpResponse> replayed;
    try {
        replayed = co_await refreshAndReplay(error, path);
    } catch (...) {
        // Whatever failed in the refresh or the replay is dropped here and the caller gets the
        // original 401, even if the replay ended in, say, a 500.
        print(QStringLiteral("[AUTH] request retry failed after refresh for %1").arg(path));
    }
    if (!replayed)
        throw error;
    co_return std::move(*replayed);
}

QCoro::Task<std::optional<HttpResponse>> ApiInterceptor::refreshAndReplay(const HttpError &error, const QString &path)
{
    // Only a definite refusal ends the session; a transient failure keeps it, so that a later
    // request can try again. Both answer with no response, which makes the caller rethrow its 401.
    const RefreshOutcome outcome = co_await refreshTokenWithLock();
    switch (outcome) {
    case RefreshOutcome::unauthorized:
        co_await clearAuthData(QStringLiteral("refresh unauthorized after backend 401 path=") + path);
        co_return std::nullopt;
    case RefreshOutcome::transientFailure:
        print(QStringLiteral("[AUTH] refresh transient failure after backend 401 on %1, keeping local session")
                  .arg(path));
        co_return std::nullopt;
    case RefreshOutcome::success:
        break;
    }
    // Read again from the session, because the refresh may have been run by another request whose
    // outcome was merely shared.
    const std::optional<QString> token = accessToken();
    if (!token || token->isEmpty()) {
        co_await clearAuthData(QStringLiteral("missing access token after refresh while retrying path=") + path);
        co_return std::nullopt;
    }
    HttpRequest request = error.request();
    // Replaces the header that still carries the rejected token.
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
    HttpResponse response = co_await retryRequest(std::move(request));
    print(QStringLiteral("[AUTH] retry after refresh succeeded for %1").arg(path));
    co_return response;
}

QCoro::Task<HttpResponse> ApiInterceptor::handleTransientFailure(HttpError error)
{
    // `error` is taken by value and lives in the coroutine frame, so the failed request can still
    // be read after the sleep.
    const HttpRequest &failed = error.request();
    const std::optional<int> status = error.statusCode();
    if (!NetworkRetryPolicy::isReplayable(QString::fromLatin1(failed.method), status, error.type()))
        throw error;

    // Missing extras read as 0, which makes a first failure attempt 1 with nothing waited so far.
    const int retryCount = failed.extras.value(kRetryCountKey).toInt();
    const std::chrono::milliseconds elapsed(failed.extras.value(kRetryElapsedKey).toLongLong());
    const std::optional<QString> retryAfterHeader =
        error.response() ? error.response()->headers.value(QStringLiteral("Retry-After")) : std::nullopt;
    const int attempt = retryCount + 1;
    const std::optional<std::chrono::milliseconds> delay = NetworkRetryPolicy::delayFor(
        attempt, elapsed, NetworkRetryPolicy::parseRetryAfter(retryAfterHeader), m_random());
    const QString failureText =
        QStringLiteral("status=%1 type=%2").arg(statusText(status), HttpClientError::typeName(error.type()));
    // No delay is the policy's way of saying stop: the failure goes back unchanged.
    if (!delay) {
        developerLog(QStringLiteral("[SYNC] Giving up after %1 retries (%2ms spent) %3")
                         .arg(retryCount)
                         .arg(elapsed.count())
                         .arg(failureText));
        throw error;
    }
    developerLog(QStringLiteral("[SYNC] Retry %1/%2 in %3ms (%4)")
                     .arg(attempt)
                     .arg(NetworkRetryPolicy::maxRetries)
                     .arg(delay->count())
                     .arg(failureText));
    co_await m_transport->clock().sleep(*delay);

    HttpRequest request = failed;
    request.extras.insert(kRetryCountKey, attempt);
    // Counts the waits only, not the time spent sending. After a first wait of 500 ms the replay
    // carries count 1 and 500; a second wait of 1000 ms would make that 2 and 1500.
    request.extras.insert(kRetryElapsedKey, QVariant::fromValue<qint64>((elapsed + *delay).count()));
    std::optional<HttpError> replayFailure;
    try {
        co_return co_await retryRequest(std::move(request));
    } catch (const HttpError &replayError) {
        // A replay that fails with an HttpError reports that newer error; with any other exception
        // the caller gets the original one.
        replayFailure = replayError;
    } catch (...) {
        throw error;
    }
    throw *replayFailure;
}

QCoro::Task<ApiInterceptor::RefreshOutcome> ApiInterceptor::refreshTokenWithLock()
{
    if (m_refreshInFlight) {
        print(QStringLiteral("[AUTH] waiting for in-flight token refresh"));
        co_return co_await *m_refreshInFlight;
    }
    SharedOutcome<RefreshOutcome> pending;
    // Stored before the first wait, so a request that meets a 401 meanwhile joins this refresh
    // instead of sending the same refresh token a second time.
    m_refreshInFlight = pending;
    print(QStringLiteral("[AUTH] starting token refresh"));

    // The starting value covers every failure below that does not set another one.
    RefreshOutcome outcome = RefreshOutcome::transientFailure;
    try {
        co_await refreshToken();
        outcome = RefreshOutcome::success;
        print(QStringLiteral("[AUTH] token refresh succeeded"));
    } catch (const HttpError &error) {
        const std::optional<int> status = error.statusCode();
        // Only 401 and 403 count as a refusal of the refresh token. A timeout or a 500 says
        // nothing about it and must not sign the user out.
        if (status == kUnauthorized || status == kForbidden) {
            outcome = RefreshOutcome::unauthorized;
            print(QStringLiteral("[AUTH] token refresh rejected status=%1").arg(*status));
        } else {
            print(QStringLiteral("[AUTH] token refresh failed with a transient HTTP error status=%1 type=%2")
                      .arg(statusText(status), HttpClientError::typeName(error.type())));
        }
    } catch (const std::exception &error) {
        // Also reached when there is no refresh token, when the answer lacks tokens or when
        // storing them fails; none of these clears the session.
        print(QStringLiteral("[AUTH] token refresh failed with a transient error: %1")
                  .arg(QString::fromUtf8(error.what())));
    } catch (...) {
        print(QStringLiteral("[AUTH] token refresh failed with a transient error of unknown type"));
    }
    // Waiters always get an outcome, whatever happened above.
    m_refreshInFlight.reset();
    // Set after the shared slot is emptied, so a waiter that goes on and meets a new 401 starts a
    // fresh refresh instead of joining this finished one.
    pending.set(outcome);
    co_return outcome;
}

QCoro::Task<> ApiInterceptor::refreshToken()
{
    const std::optional<QString> refreshToken = m_session ? m_session->refreshToken() : std::nullopt;
    if (!refreshToken) {
        print(QStringLiteral("[AUTH] cannot refresh token: no refresh token available"));
        throw std::runtime_error("No refresh token available");
    }
    HttpRequest request = HttpRequest::withJson(
        "POST", kRefreshPath, QJsonDocument(QJsonObject{{QStringLiteral("refreshToken"), *refreshToken}}));
    // This request does not pass through `prepare`, so its base address and credentials are filled
    // in here. It carries the refresh token in the body and no Authorization header.
    request.baseUrl = ApiConfig::baseUrl().toString();
    request.headers.set(QStringLiteral("Accept"), QStringLiteral("application/json"));
    setBackendCredentials(request);
    const HttpResponse response = co_await replayClient().send(std::move(request));
    if (response.status != kOk)
        throw std::runtime_error("Failed to refresh token");

    const QJsonObject tokens = response.json().object();
    const QJsonValue access = tokens.value(QStringLiteral("accessToken"));
    const QJsonValue refresh = tokens.value(QStringLiteral("refreshToken"));
    // Checked before saving, so an incomplete answer cannot replace half of the stored pair.
    if (!access.isString() || !refresh.isString())
        throw std::runtime_error("Refresh answer without tokens");
    // A renewed pair that cannot be stored is a failed refresh: reporting success would let the next
    // start read tokens the backend no longer accepts. The repository keeps the new pair in memory.
    try {
        co_await m_session->saveTokens(access.toString(), refresh.toString());
    } catch (const std::exception &error) {
        print(QStringLiteral("[AUTH] refreshed tokens could not be stored: %1").arg(QString::fromUtf8(error.what())));
        throw;
    }
    developerLog(QStringLiteral("[AUTH] Tokens refreshed successfully"));
}

QCoro::Task<> ApiInterceptor::clearAuthData(QString reason)
{
    print(QStringLiteral("[AUTH] clearing auth data reason=%1").arg(reason));
    bool cleared = false;
    // The session clears itself when it can. If there is none, or it throws, the stored keys are
    // removed directly below; its exception is swallowed so that the caller can go on to report
    // the original 401.
    if (m_session) {
        try {
            co_await m_session->clearLocalSession(reason);
            cleared = true;
        } catch (...) {
        }
    }
    if (cleared)
        co_return;
    for (const QString &key : localSessionPreferenceKeys())
        m_preferences.remove(key);
    print(QStringLiteral("[AUTH] auth data cleared via prefs fallback reason=%1").arg(reason));
}

QCoro::Task<HttpResponse> ApiInterceptor::retryRequest(HttpRequest request)
{
    // The other headers, including a renewed Authorization, go out as the caller set them.
    request.headers.set(QStringLiteral("apikey"), ApiConfig::apiKey());
    co_return co_await replayClient().send(std::move(request));
}

std::optional<QString> ApiInterceptor::accessToken() const
{
    return m_session ? m_session->accessToken() : std::nullopt;
}

HttpClient &ApiInterceptor::replayClient()
{
    // Built on first use and then kept, so the timeouts are read from the configuration once. It
    // receives the transport and timeouts but no interceptor, so a failed replay returns to the
    // method that sent it.
    if (!m_replayClient) {
        HttpClientOptions options;
        options.connectTimeout = ApiConfig::connectTimeout();
        options.receiveTimeout = ApiConfig::receiveTimeout();
        options.sendTimeout = ApiConfig::sendTimeout();
        m_replayClient = std::make_unique<HttpClient>(m_transport, options);
    }
    return *m_replayClient;
}
