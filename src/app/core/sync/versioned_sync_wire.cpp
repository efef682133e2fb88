/*
 * Carries versioned entries to the backend and collects its changes page by page. push adds the
 * expected version, sends, and reads the accepted version and time from the answer; pullChanges
 * follows the page cursors and returns items, deletions and the next "since" together. Versions go
 * through positiveWholeNumber and cursors through cursorText, so numbers and text are both
 * accepted on the wire.
 */
#include "core/sync/versioned_sync_wire.h"

#include "core/network/http_client.h"
#include "core/network/http_error.h"
#include "core/network/session_tokens.h"
#include "core/providers/safe_cast_list.h"
#include "core/utils/integer_text.h"
#include "core/utils/iso_time.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>

namespace VersionedSyncWire {

namespace {

std::optional<QJsonObject> objectOf(const QByteArray &body)
{
    const std::optional<QJsonValue> value = decodeJsonValue(body);
    if (!value || !value->isObject())
        return std::nullopt;
    return value->toObject();
}

std::optional<qint64> positiveWholeNumber(const QJsonValue &value)
{
    std::optional<qint64> number;
    // The round trip through qint64 turns fractions away: 4.0 stays equal to 4, while 4.5 becomes
    // 4 and no longer matches.
    if (value.isDouble() && value.toDouble() == double(qint64(value.toDouble())))
        number = qint64(value.toDouble());
    else if (value.isString())
        number = readIntegerText(value.toString().trimmed());
    return number && *number >= 1 ? number : std::nullopt;
}

// The "currentVersion" of a conflict answer, when it names a usable one.
std::optional<qint64> conflictVersion(const HttpError &error)
{
    if (!error.response() || error.response()->status != 409)
        return std::nullopt;
    const std::optional<QJsonObject> answer = objectOf(error.response()->body);
    return answer ? positiveWholeNumber(answer->value(QStringLiteral("currentVersion"))) : std::nullopt;
}

std::vector<QJsonObject> objectsIn(const QJsonObject &page, const QString &key, const QString &logLabel)
{
    std::vector<QJsonObject> entries;
    if (!page.contains(key))
        return entries;
    for (const QJsonObject &entry : safeCastList(page.value(key), logLabel))
        entries.push_back(entry);
    return entries;
}

QString cursorText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // Written as a whole number, never with an exponent, so the backend gets back the digits it
    // sent. A fraction is cut: 12.7 gives "12".
    if (value.isDouble())
        return QString::number(value.toInteger(qint64(value.toDouble())));
    // An empty text means no cursor to pullChanges: as "nextCursor" it breaks the paging, and as a
    // later "since" it is left out of the query.
    if (value.isNull() || value.isUndefined())
        return {};
    return QString::fromUtf8(QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact));
}

} // namespace

HttpRequest withBearer(HttpRequest request, const std::optional<QString> &token)
{
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token.value_or(QString()));
    return request;
}

qint64 readVersion(const QJsonValue &value)
{
    // Zero, negative numbers, fractions and unreadable text all fall back to 1.
    return positiveWholeNumber(value).value_or(1);
}

std::optional<QDateTime> readTime(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const std::optional<QDateTime> time = IsoTime::parseToLocal(value.toString());
    return time ? std::optional<QDateTime>(time->toUTC()) : std::nullopt;
}

QCoro::Task<PushAnswer> push(HttpClient &backend, const SessionTokens &session, QString path, QJsonObject entry,
                             std::optional<qint64> expectedVersion, OnConflict onConflict)
{
    // The coroutine uses the captures of this lambda, so the lambda must outlive each task it
    // starts; as a local of push that awaits them, it does. The token is read at each send, so a
    // resend uses the one current by then.
    const auto send = [&backend, &session, path](QJsonObject body) -> QCoro::Task<HttpResponse> {
        co_return co_await backend.send(withBearer(HttpRequest::withJson("POST", path, QJsonDocument(body)), session.accessToken()));
    };
    if (expectedVersion)
        entry.insert(QStringLiteral("expectedVersion"), *expectedVersion);
    std::optional<HttpResponse> response;
    std::optional<qint64> retryVersion;
    try {
        response = co_await send(entry);
    } catch (const HttpError &error) {
        // A handler cannot contain co_await, so it only notes the version and the resend follows
        // after it. With 3 expected and a 409 naming 5, the entry goes out again with 5; that
        // second send is outside the try, so its failure reaches the caller.
        retryVersion = onConflict == OnConflict::resend ? conflictVersion(error) : std::nullopt;
        if (!retryVersion)
            throw;
    }
    if (retryVersion) {
        entry.insert(QStringLiteral("expectedVersion"), *retryVersion);
        response = co_await send(entry);
    }
    PushAnswer answer;
    // An empty body counts as accepted and leaves the defaults: version 1, no time and no name.
    if (response->body.trimmed().isEmpty())
        co_return answer;
    const std::optional<QJsonObject> body = objectOf(response->body);
    if (!body)
        throw std::runtime_error("the push was answered with no JSON object");
    answer.version = readVersion(body->value(QStringLiteral("version")));
    answer.updatedAt = readTime(body->value(QStringLiteral("updatedAt")));
    if (body->value(QStringLiteral("itemName")).isString())
        answer.itemName = body->value(QStringLiteral("itemName")).toString();
    co_return answer;
}

QCoro::Task<Pull> pullChanges(HttpClient &backend, const SessionTokens &session, ChangeFeed feed, std::optional<QString> since)
{
    Pull pull;
    // Keeps the caller's cursor when no page brings a "serverCursor".
    pull.cursor = since;
    const bool withSince = since && !since->isEmpty();
    QString pageCursor;
    for (int page = 1; page <= kMaxPages; ++page) {
        QueryParameters query;
        if (withSince)
            query.append({QStringLiteral("since"), *since});
        query.append({QStringLiteral("limit"), QString::number(kPageLimit)});
        if (!pageCursor.isEmpty())
            query.append({QStringLiteral("cursor"), pageCursor});
        const HttpResponse response = co_await backend.send(withBearer(HttpRequest::get(feed.syncPath, query), session.accessToken()));
        const std::optional<QJsonValue> answer = decodeJsonValue(response.body);
        // A bare array is the whole list, so it replaces what earlier pages gathered and ends the
        // paging; the cursor stays as it was.
        if (answer && answer->isArray()) {
            Pull snapshot;
            snapshot.cursor = since;
            snapshot.isFullSnapshot = true;
            for (const QJsonValue &entry : answer->toArray())
                if (entry.isObject())
                    snapshot.items.push_back(entry.toObject());
            co_return snapshot;
        }
        if (!answer || !answer->isObject()) {
            Pull nothing;
            nothing.cursor = since;
            nothing.isFullSnapshot = !withSince;
            co_return nothing;
        }
        const QJsonObject body = answer->toObject();
        for (QJsonObject &entry : objectsIn(body, feed.listKey, feed.logLabel))
            pull.items.push_back(std::move(entry));
        for (QJsonObject &entry : objectsIn(body, QStringLiteral("deleted"), feed.logLabel))
            pull.deleted.push_back(std::move(entry));
        // Each page may carry the cursor, and the last one given wins.
        if (body.contains(QStringLiteral("serverCursor")))
            pull.cursor = cursorText(body.value(QStringLiteral("serverCursor")));
        // Only a JSON true asks for another page; a missing key, 1 or the text "true" ends the
        // pull. The result is a full snapshot only if no "since" was sent.
        if (body.value(QStringLiteral("hasMore")) != QJsonValue(true)) {
            pull.isFullSnapshot = !withSince;
            co_return pull;
        }
        pageCursor = cursorText(body.value(QStringLiteral("nextCursor")));
        // Without this check the next request would carry no cursor and fetch the first page
        // again.
        if (pageCursor.isEmpty())
            throw std::runtime_error(QStringLiteral("Remote %1 sync returned hasMore=true without nextCursor").arg(feed.what).toStdString());
    }
    // Throwing drops the gathered pages and their cursor, so the caller cannot store a position
    // beyond changes it never received.
    throw std::runtime_error(QStringLiteral("Remote %1 sync exceeded 200 pages").arg(feed.what).toStdString());
}

} // namespace VersionedSyncWire
