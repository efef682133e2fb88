/*
 * Fetches sports days, event summaries and race weekends from the backend as JSON and keeps the
 * parsed results in small caches. Each fetch first looks for an entry younger than kReuseWindow,
 * and otherwise awaits a request shared under the same key. The request methods store a result
 * only after it has been parsed, so a failure leaves the caches as they were. HTTP client errors
 * and unusable answers reach the caller as SportsUnavailableException with a reason.
 */
#include "features/sports/data/sports_repository.h"

#include "core/network/http_client.h"
#include "core/network/http_error.h"
#include "core/network/http_response.h"
#include "core/utils/clock.h"
#include "features/sports/data/sports_unavailable_exception.h"

#include <QJsonObject>
#include <QUrl>

namespace {

constexpr int kNotFound = 404;
constexpr int kBadGateway = 502;

// Local midnight at UTC+2 is written as 22:00:00.000Z of the day before.
QString utcText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

SportsUnavailableReason reasonOf(const HttpClientError &error)
{
    // An error of another type, or an HttpError that carries no response, means that no answer can
    // be examined, and counts as a network failure.
    const auto *http = dynamic_cast<const HttpError *>(&error);
    const std::optional<HttpResponse> response = http ? http->response() : std::nullopt;
    if (!response)
        return SportsUnavailableReason::network;
    const std::optional<QJsonValue> body = decodeJsonValue(response->body);
    const QString code = body && body->isObject() ? body->toObject().value(QLatin1String("code")).toString() : QString();
    // Either the body's code or the status is enough. This test comes first, so a 404 reads as
    // disabled even when its code is the upstream one.
    if (code == QLatin1String("SPORTS_HUB_DISABLED") || response->status == kNotFound)
        return SportsUnavailableReason::disabled;
    if (code == QLatin1String("SPORTS_UPSTREAM_ERROR") || response->status == kBadGateway)
        return SportsUnavailableReason::upstream;
    return SportsUnavailableReason::other;
}

QString eventPath(const QString &eventId, const char *tail)
{
    // Encoding the id keeps it a single path segment: "a/b" becomes a%2Fb.
    return QStringLiteral("/sports/events/") + QString::fromLatin1(QUrl::toPercentEncoding(eventId)) + QLatin1Char('/') + QLatin1String(tail);
}

// The answer's JSON body; every failure of the exchange becomes the sports failure of its reason.
QCoro::Task<QJsonValue> getJson(HttpClient &backend, HttpRequest request)
{
    request.receiveTimeout = SportsRepository::kReceiveTimeout;
    std::optional<HttpResponse> response;
    std::optional<SportsUnavailableReason> failure;
    try {
        response = co_await backend.send(std::move(request));
    } catch (const HttpClientError &error) {
        failure = reasonOf(error);
    }
    // Past this point response is filled, since send() either returned a value or set failure.
    // Exceptions other than HttpClientError pass through unchanged.
    if (failure)
        throw SportsUnavailableException(*failure);
    const std::optional<QJsonValue> body = decodeJsonValue(response->body);
    // Arrays and bare values are refused here, so the record parsers are given an object.
    if (!body || !body->isObject())
        throw SportsUnavailableException(SportsUnavailableReason::other);
    co_return *body;
}

} // namespace

SportsRepository::SportsRepository(HttpClient &backend)
    : SportsRepository(backend, Clock::system())
{
}

SportsRepository::SportsRepository(HttpClient &backend, Clock &clock)
    : m_backend(backend)
    , m_clock(clock)
{
}

QDateTime SportsRepository::dayOf(const QDateTime &time)
{
    // startOfDay() gives the first valid moment of the local date, which is not 00:00 where a
    // clock change skips midnight.
    return time.toLocalTime().date().startOfDay();
}

// Ignores the age of the entry and starts no request, so it can return a day that fetchDay() would
// fetch again.
std::optional<SportsDay> SportsRepository::cachedDay(const QDateTime &time) const
{
    return m_days.find(dayOf(time).date());
}

// The key and request are taken by value because they must outlive the caller's expression while
// the coroutine is suspended. The caches and request tables are references to members, so the
// repository must outlive the task.
template<typename Key, typename Value, typename Request>
QCoro::Task<Value> SportsRepository::reuseOrFetch(SportsRecentCache<Key, Value> &cache, SingleFlight<Key, Value> &requests, Key key,
                                                  Request request)
{
    // An entry exactly kReuseWindow old is no longer reused. It stays in the cache until a
    // successful request replaces it, even if the new fetch fails.
    if (const std::optional<Value> cached = cache.find(key);
        cached && cached->fetchedAt.msecsTo(m_clock.now()) < std::chrono::milliseconds(kReuseWindow).count())
        co_return *cached;
    const SharedTask<Value> running = requests.run(key, request);
    co_return co_await running;
}

QCoro::Task<SportsDay> SportsRepository::fetchDay(QDateTime time)
{
    // Times within one local day share one key, and so one cache entry and one request.
    const QDateTime day = dayOf(time);
    co_return co_await reuseOrFetch(m_days, m_dayRequests, day.date(), [this, day] { return requestDay(day); });
}

QCoro::Task<SportsEventSummary> SportsRepository::fetchSummary(QString eventId)
{
    co_return co_await reuseOrFetch(m_summaries, m_summaryRequests, eventId, [this, eventId] { return requestSummary(eventId); });
}

QCoro::Task<SportsF1Weekend> SportsRepository::fetchF1Weekend(QString eventId, QDateTime startsAt)
{
    // The key is the event id alone; within the reuse window a call with another startsAt gets the
    // stored weekend.
    co_return co_await reuseOrFetch(m_weekends, m_weekendRequests, eventId,
                                    [this, eventId, startsAt] { return requestWeekend(eventId, startsAt); });
}

QCoro::Task<SportsDay> SportsRepository::requestDay(QDateTime day)
{
    // Steps by calendar date rather than by 24 hours, since a day with a clock change can last 23
    // or 25 hours.
    const QDateTime next = day.date().addDays(1).startOfDay();
    const QJsonValue body = co_await getJson(
        m_backend, HttpRequest::get(QStringLiteral("/sports/events"), {{QStringLiteral("from"), utcText(day)}, {QStringLiteral("to"), utcText(next)}}));
    // The clock is read after the answer has arrived, so time spent waiting is not counted in the
    // age of the day.
    SportsDay parsed = SportsDay::fromJson(body, day, m_clock.now());
    m_days.put(day.date(), parsed);
    co_return parsed;
}

QCoro::Task<SportsEventSummary> SportsRepository::requestSummary(QString eventId)
{
    const QJsonValue body = co_await getJson(m_backend, HttpRequest::get(eventPath(eventId, "summary")));
    std::optional<SportsEventSummary> parsed = SportsEventSummary::fromJson(body, m_clock.now());
    // Throwing before put() keeps an unparsed answer out of the cache and any earlier summary in
    // place.
    if (!parsed)
        throw SportsUnavailableException(SportsUnavailableReason::other);
    m_summaries.put(eventId, *parsed);
    co_return std::move(*parsed);
}

QCoro::Task<SportsF1Weekend> SportsRepository::requestWeekend(QString eventId, QDateTime startsAt)
{
    const QJsonValue body =
        co_await getJson(m_backend, HttpRequest::get(eventPath(eventId, "weekend"), {{QStringLiteral("startsAt"), utcText(startsAt)}}));
    std::optional<SportsF1Weekend> parsed = SportsF1Weekend::fromJson(body, m_clock.now());
    if (!parsed)
        throw SportsUnavailableException(SportsUnavailableReason::other);
    // The cache gets a copy first, because the return below moves the value out.
    m_weekends.put(eventId, *parsed);
    co_return std::move(*parsed);
}
