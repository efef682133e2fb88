/*
 * Translates between local and backend profile ids and sends the authorised requests that pull or
 * upload a profile's lists. The id lookups run as read jobs on the database and capture their
 * arguments by value. Pulls and uploads both add the bearer token and end in sendForJson, which
 * turns an unreadable body into JSON null. A caller that needs a list passes the answer to
 * requireList before it applies anything.
 */
#include "features/epg/data/account/epg_account_requests.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <stdexcept>

QCoro::Task<std::optional<qint64>> EpgAccountRequests::localProfileIdOf(AppDatabase &db, QString backendProfileId)
{
    const QString backendId = backendProfileId.trimmed();
    // A blank id must stop here, or it would match a local profile whose stored backend id is
    // blank.
    if (backendId.isEmpty())
        co_return std::nullopt;
    auto job = [backendId](DbSession &s) -> std::optional<qint64> {
        // When several local profiles carry the same backend id, the lowest local id wins, so
        // repeated calls agree.
        const SqlValue id = s.scalar(QStringLiteral("SELECT id FROM profiles WHERE TRIM(backend_id) = ? ORDER BY id LIMIT 1"), {backendId});
        // A missing row gives no integer and so no profile; ids below 1 are refused as well.
        return id.isInteger() && id.integer() >= 1 ? std::optional<qint64>(id.integer()) : std::nullopt;
    };
    co_return co_await db.read(std::move(job));
}

QCoro::Task<std::optional<QString>> EpgAccountRequests::backendProfileIdOf(AppDatabase &db, qint64 profileId)
{
    auto job = [profileId](DbSession &s) -> std::optional<QString> {
        const SqlValue id = s.scalar(QStringLiteral("SELECT backend_id FROM profiles WHERE id = ?"), {profileId});
        if (id.isNull())
            return std::nullopt;
        const QString trimmed = id.text().trimmed();
        // A blank stored id counts as none, like a null one.
        return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    };
    co_return co_await db.read(std::move(job));
}

HttpRequest EpgAccountRequests::withBearer(HttpRequest request, const QString &token)
{
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
    return request;
}

QString EpgAccountRequests::pathWithId(const QString &prefix, const QString &id)
{
    // Slashes are encoded too: prefix "/x" with id "a/b" gives "/x/a%2Fb", so an id cannot add a
    // path segment.
    return prefix + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QCoro::Task<QJsonValue> EpgAccountRequests::sendForJson(HttpClient &backend, HttpRequest request)
{
    const HttpResponse response = co_await backend.send(std::move(request));
    co_return decodeJsonValue(response.body).value_or(QJsonValue(QJsonValue::Null));
}

QCoro::Task<QJsonValue> EpgAccountRequests::pullList(HttpClient &backend, QString prefix, QString backendProfileId, QString token)
{
    HttpRequest request = withBearer(HttpRequest::get(pathWithId(prefix, backendProfileId)), token);
    co_return co_await sendForJson(backend, std::move(request));
}

QCoro::Task<QJsonValue> EpgAccountRequests::uploadList(HttpClient &backend, QString path, QString backendProfileId, QString listKey,
                                                       QJsonArray items, QString token)
{
    const QJsonObject body{{QStringLiteral("profileId"), backendProfileId}, {listKey, items}};
    HttpRequest request = withBearer(HttpRequest::withJson("POST", path, QJsonDocument(body)), token);
    co_return co_await sendForJson(backend, std::move(request));
}

void EpgAccountRequests::requireList(const QJsonValue &answer)
{
    // An empty list passes, as it is a valid answer; JSON null from an unreadable body does not.
    if (!answer.isArray())
        throw std::runtime_error("the backend answered the upload with no list");
}
