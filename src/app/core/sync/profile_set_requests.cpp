/*
 * Sends the authorised requests for a profile's set and translates between local and backend
 * profile ids through read jobs on the database. pull and push hand their answers to listOf, which
 * throws ParseException for a body that is not an array, while send only waits for the request to
 * succeed or fail.
 */
#include "core/sync/profile_set_requests.h"

#include "core/errors/app_exception.h"
#include "core/providers/safe_cast_list.h"
#include "core/utils/text_spaces.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace ProfileSetRequests {
namespace {

HttpRequest withBearer(HttpRequest request, const QString &accessToken)
{
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + accessToken);
    return request;
}

QList<QJsonObject> listOf(const HttpResponse &response, const QString &label)
{
    const std::optional<QJsonValue> body = decodeJsonValue(response.body);
    if (!body || !body->isArray())
        throw ParseException(QStringLiteral("%1: the answer is not a JSON list").arg(label));
    return safeCastList(*body, label);
}

} // namespace

QCoro::Task<QList<QJsonObject>> pull(HttpClient &backend, QString path, QString backendProfileId, QString accessToken, QString label)
{
    // Percent-encoding keeps the id within one path segment: "a/b" is sent as "a%2Fb".
    HttpRequest request = withBearer(HttpRequest::get(path + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(backendProfileId))),
                                     accessToken);
    const HttpResponse response = co_await backend.send(std::move(request));
    co_return listOf(response, label);
}

QCoro::Task<QList<QJsonObject>> push(HttpClient &backend, QString path, QJsonObject body, QString accessToken, QString label)
{
    HttpRequest request = withBearer(HttpRequest::withJson("POST", path + QStringLiteral("/sync"), QJsonDocument(body)), accessToken);
    const HttpResponse response = co_await backend.send(std::move(request));
    co_return listOf(response, label);
}

QCoro::Task<> send(HttpClient &backend, QString path, QJsonObject body, QString accessToken)
{
    HttpRequest request = withBearer(HttpRequest::withJson("POST", path + QStringLiteral("/sync"), QJsonDocument(body)), accessToken);
    co_await backend.send(std::move(request));
}

QCoro::Task<std::optional<qint64>> localProfileOf(AppDatabase &db, QString backendProfileId)
{
    // The job holds its own copy of the id, since it is moved into the read.
    auto job = [backendProfileId](DbSession &s) -> std::optional<qint64> {
        const SqlValue id = s.scalar(QStringLiteral("SELECT id FROM profiles WHERE backend_id = ? ORDER BY id LIMIT 1"), {backendProfileId});
        if (!id.isInteger())
            return std::nullopt;
        return id.integer();
    };
    co_return co_await db.read(std::move(job));
}

QCoro::Task<std::optional<QString>> backendIdOf(AppDatabase &db, qint64 profileId)
{
    auto job = [profileId](DbSession &s) -> std::optional<QString> {
        // Trimming comes before the test, so an id made only of spaces counts as missing.
        const QString id = TextSpaces::trimmed(s.scalar(QStringLiteral("SELECT backend_id FROM profiles WHERE id = ?"), {profileId}).toText());
        if (id.isEmpty())
            return std::nullopt;
        return id;
    };
    co_return co_await db.read(std::move(job));
}

std::optional<qint64> toInt(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Converting NaN or an infinity to an integer is undefined, so both are turned away first.
        // Finite numbers are cut toward zero: 3.9 gives 3 and -3.9 gives -3.
        if (!std::isfinite(number))
            return std::nullopt;
        return qint64(std::trunc(number));
    }
    if (value.isString()) {
        bool ok = false;
        // Spaces around the digits are accepted, a fraction is not: " 12 " gives 12, "3.9" gives
        // none.
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

QString localIsoText(const QDateTime &time)
{
    // The text carries no offset, so a reader has to take it as local time.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

} // namespace ProfileSetRequests
