/*
 * Answers the three sports routes. Each handler reads its times from the query, asks
 * SportsDemoSchedule with the current clock and returns the JSON with status 200; bad input and
 * unknown ids leave as a thrown ApiError. install picks the handler for each route once, at
 * registration, so a configured refusal replaces all three.
 */
#include "families/sports/sports_family.h"

#include "families/sports/sports_demo_schedule.h"
#include "server/api_error.h"

namespace {

// An absent or unparsable time throws an error that names the parameter, so callers use the result
// unchecked.
QDateTime requiredTime(const ApiRequest &request, const char *name)
{
    const QDateTime time = QDateTime::fromString(request.query(name), Qt::ISODateWithMs);
    if (!time.isValid())
        throw ApiError::invalidFields({QStringLiteral("%1 must be a valid ISO 8601 date string").arg(QLatin1String(name))});
    return time;
}

ApiAnswer events(const ApiRequest &request)
{
    const QDateTime from = requiredTime(request, "from");
    const QDateTime to = requiredTime(request, "to");
    // An empty window (from equal to to) is refused, while one of exactly kMaxWindowHours passes.
    // The message spells the limit out, so it has to change with the constant.
    if (to <= from || from.secsTo(to) > SportsDemoSchedule::kMaxWindowHours * 3600)
        throw ApiError::badRequest(QStringLiteral("The window must be positive and at most 48 hours long"));
    return ApiAnswer{200, SportsDemoSchedule::day(from, to, QDateTime::currentDateTime())};
}

ApiAnswer summary(const ApiRequest &request)
{
    const std::optional<QJsonObject> found = SportsDemoSchedule::summary(request.pathPart(1), QDateTime::currentDateTime());
    if (!found)
        throw ApiError::notFound(QStringLiteral("Event not found"));
    return ApiAnswer{200, *found};
}

ApiAnswer weekend(const ApiRequest &request)
{
    // Parsed before the lookup, so a bad time is reported even when the id is unknown.
    const QDateTime startsAt = requiredTime(request, "startsAt");
    const std::optional<QJsonObject> found = SportsDemoSchedule::weekend(request.pathPart(1), startsAt, QDateTime::currentDateTime());
    if (!found)
        throw ApiError::notFound(QStringLiteral("Event not found"));
    return ApiAnswer{200, *found};
}

constexpr int kServiceUnavailable = 503;

// The handler, or the service's refusal when the backend was started to refuse sports requests.
ApiRouter::Handler refusedWith(const QString &code, ApiRouter::Handler handler)
{
    if (code.isEmpty())
        return handler;
    // The lambda keeps its own copy of the code because it runs after install has returned.
    return [code](const ApiRequest &) -> ApiAnswer { throw ApiError(kServiceUnavailable, QStringLiteral("The sports service is unavailable"), code); };
}

} // namespace

void SportsFamily::install(ApiRouter &router, BackendContext &context)
{
    const QString &refusal = context.options.sportsRefusalCode;
    router.get(QStringLiteral("/sports/events"), Access::apiKey, refusedWith(refusal, events));
    router.get(QStringLiteral("/sports/events/([^/]+)/summary"), Access::apiKey, refusedWith(refusal, summary));
    router.get(QStringLiteral("/sports/events/([^/]+)/weekend"), Access::apiKey, refusedWith(refusal, weekend));
}
