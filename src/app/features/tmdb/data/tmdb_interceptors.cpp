/*
 * Signs requests to the API host and repeats those answered with 429. Each interceptor changes its
 * own copy of the request and passes it to the next link. The retry count and the time waited
 * travel in the request's extras, not in the interceptor, so requests running side by side do not
 * share them.
 */
#include "features/tmdb/data/tmdb_interceptors.h"

#include "core/network/http_error.h"
#include "core/network/network_retry_policy.h"
#include "core/services/diagnostics_logger.h"

namespace {

// Removes each entry with this key before adding one, so a parameter the caller gave twice ends up
// there once.
void setQuery(QueryParameters &query, const QString &key, const QString &value)
{
    query.removeIf([&](const QPair<QString, QString> &entry) { return entry.first == key; });
    query.append({key, value});
}

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("TMDB"), message);
}

bool isRateLimited(const HttpError &error)
{
    return error.response() && error.response()->status == 429;
}

} // namespace

TmdbSigningInterceptor::TmdbSigningInterceptor(QString apiHost, QString apiKey, std::function<QString()> language)
    : m_apiHost(apiHost.toLower())
    , m_apiKey(apiKey.trimmed())
    , m_language(std::move(language))
{
}

QCoro::Task<HttpResponse> TmdbSigningInterceptor::intercept(HttpRequest request, Next next)
{
    // The empty check is needed because every host contains the empty string; without it, an unset
    // API host would sign all requests.
    if (!m_apiHost.isEmpty() && request.url().host().toLower().contains(m_apiHost)) {
        if (!m_apiKey.isEmpty())
            setQuery(request.query, QStringLiteral("api_key"), m_apiKey);
        setQuery(request.query, QStringLiteral("language"), m_language());
    }
    co_return co_await next(std::move(request));
}

TmdbRateRetryInterceptor::TmdbRateRetryInterceptor(Clock &clock, std::function<double()> jitterRoll)
    : m_clock(clock)
    , m_jitterRoll(std::move(jitterRoll))
{
}

QCoro::Task<HttpResponse> TmdbRateRetryInterceptor::intercept(HttpRequest request, Next next)
{
    std::optional<HttpError> firstFailure;
    for (;;) {
        // Carries the error out of the handler, since co_await is not allowed inside a catch block
        // and the wait has to happen after it.
        std::optional<HttpError> failure;
        try {
            co_return co_await next(request);
        } catch (const HttpError &error) {
            // Other HTTP errors leave at once, even after an earlier 429.
            if (!isRateLimited(error))
                throw;
            failure = error;
        } catch (...) {
            // A failure that is no HttpError passes through on the first try; after a 429 the
            // caller gets that first 429 instead.
            if (!firstFailure)
                throw;
        }
        if (!failure)
            throw *firstFailure;
        if (!firstFailure)
            firstFailure = failure;

        // Absent extras read as 0, which is the first round. After waits of 1000 and 3000 ms they
        // hold 2 and 4000.
        const int retries = request.extras.value(QLatin1String(kAttemptKey)).toInt();
        const std::chrono::milliseconds waited(request.extras.value(QLatin1String(kElapsedKey)).toLongLong());
        // The response is there: isRateLimited() has already checked it.
        const std::optional<QString> retryAfter = failure->response()->headers.value(QStringLiteral("Retry-After"));
        const std::optional<std::chrono::milliseconds> delay = NetworkRetryPolicy::delayFor(
            retries + 1, waited, NetworkRetryPolicy::parseRetryAfter(retryAfter), m_jitterRoll());
        if (!delay) {
            developerLog(QStringLiteral("TMDB rate limit: giving up after %1 retries (%2ms spent).").arg(retries).arg(waited.count()));
            throw *failure;
        }
        developerLog(QStringLiteral("TMDB rate limit hit, retry %1/%2 in %3ms...")
                         .arg(retries + 1)
                         .arg(NetworkRetryPolicy::maxRetries)
                         .arg(delay->count()));
        co_await m_clock.sleep(*delay);
        request.extras.insert(QLatin1String(kAttemptKey), retries + 1);
        // Counts only the waits, not the time the requests themselves took.
        request.extras.insert(QLatin1String(kElapsedKey), QVariant::fromValue<qint64>((waited + *delay).count()));
    }
}
