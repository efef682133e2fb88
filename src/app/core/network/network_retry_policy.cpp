#include "core/network/network_retry_policy.h"

#include <QRegularExpression>

#include <cmath>

namespace NetworkRetryPolicy {

namespace {
constexpr int kTooManyRequests = 429;
constexpr int kFirstServerError = 500;
constexpr int kLastServerError = 599;
// Far beyond any usable wait; only keeps the conversion to milliseconds from overflowing.
constexpr qint64 kLongestRetryAfterSeconds = 1'000'000'000;

bool isTransient(std::optional<int> status, HttpClientErrorType kind)
{
    if (status && (*status == kTooManyRequests || (*status >= kFirstServerError && *status <= kLastServerError)))
        return true;
    return kind == HttpClientErrorType::connectionTimeout || kind == HttpClientErrorType::receiveTimeout ||
           kind == HttpClientErrorType::sendTimeout || kind == HttpClientErrorType::connectionError;
}
} // namespace

bool isIdempotentMethod(const QString &method)
{
    const QString upper = method.trimmed().toUpper();
    return upper == QLatin1String("GET") || upper == QLatin1String("HEAD") || upper == QLatin1String("OPTIONS") ||
           upper == QLatin1String("TRACE");
}

bool isReplayable(const QString &method, std::optional<int> status, HttpClientErrorType kind)
{
    if (!isTransient(status, kind))
        return false;
    // A connection that timed out never delivered the request, so even a POST is safe to send again.
    return isIdempotentMethod(method) || (!status && kind == HttpClientErrorType::connectionTimeout);
}

std::optional<milliseconds> parseRetryAfter(const std::optional<QString> &value)
{
    if (!value)
        return std::nullopt;
    const QString trimmed = value->trimmed();
    static const QRegularExpression wholeSeconds(QStringLiteral("^\\d+$"));
    if (!wholeSeconds.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 seconds = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return milliseconds(std::min(seconds, kLongestRetryAfterSeconds) * 1000);
}

std::optional<milliseconds> delayFor(int attempt, milliseconds elapsed, std::optional<milliseconds> retryAfter,
                                     double random)
{
    if (attempt < 1 || attempt > maxRetries || elapsed >= maxTotalWait)
        return std::nullopt;
    milliseconds delay{0};
    if (retryAfter) {
        delay = std::min(*retryAfter, maxRetryAfter);
    } else {
        const milliseconds base = retryDelays[std::min<std::size_t>(attempt, retryDelays.size()) - 1];
        delay = base + milliseconds(std::llround(static_cast<double>(base.count()) * jitterRatio * random));
    }
    if (elapsed + delay > maxTotalWait)
        return std::nullopt;
    return delay;
}

} // namespace NetworkRetryPolicy
