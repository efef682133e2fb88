#include "features/history/data/backend/history_backend_client.h"

#include "core/network/http_client.h"
#include "core/network/http_error.h"
#include "core/network/session_tokens.h"
#include "core/services/diagnostics_logger.h"
#include "core/providers/safe_cast_list.h"
#include "core/utils/iso_time.h"
#include "shared/utils/integer_text.h"

#include <QJsonDocument>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

namespace {

QString profilePath(const QString &backendProfileId)
{
    return QStringLiteral("/history/") + QString::fromLatin1(QUrl::toPercentEncoding(backendProfileId));
}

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

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("HistoryRepo"), message);
}

std::vector<QJsonObject> objectsIn(const QJsonObject &page, const QString &key)
{
    std::vector<QJsonObject> entries;
    if (!page.contains(key))
        return entries;
    for (const QJsonObject &entry : safeCastList(page.value(key), QStringLiteral("HistoryRepository")))
        entries.push_back(entry);
    return entries;
}

QString cursorText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger(qint64(value.toDouble())));
    if (value.isNull() || value.isUndefined())
        return {};
    return QString::fromUtf8(QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact));
}

bool isRetryableStatus(int status)
{
    return status == 401 || status == 403 || status == 408 || status == 429 || status >= 500;
}

} // namespace

HistoryBackendClient::HistoryBackendClient(HttpClient &backend, SessionTokens &session)
    : m_backend(backend)
    , m_session(session)
{
}

bool HistoryBackendClient::hasAccessToken() const
{
    const std::optional<QString> token = m_session.accessToken();
    return token && !token->isEmpty();
}

HttpRequest HistoryBackendClient::withBearer(HttpRequest request, const std::optional<QString> &token)
{
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token.value_or(QString()));
    return request;
}

qint64 HistoryBackendClient::readVersion(const QJsonValue &value)
{
    return positiveWholeNumber(value).value_or(1);
}

std::optional<QDateTime> HistoryBackendClient::readTime(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const std::optional<QDateTime> time = IsoTime::parseToLocal(value.toString());
    return time ? std::optional<QDateTime>(time->toUTC()) : std::nullopt;
}

QCoro::Task<HistoryBackendClient::PushAnswer> HistoryBackendClient::push(QJsonObject entry, std::optional<qint64> expectedVersion)
{
    const auto send = [this](QJsonObject body) -> QCoro::Task<HttpResponse> {
        co_return co_await m_backend.send(
            withBearer(HttpRequest::withJson("POST", QStringLiteral("/history"), QJsonDocument(body)), m_session.accessToken()));
    };
    if (expectedVersion)
        entry.insert(QStringLiteral("expectedVersion"), *expectedVersion);
    std::optional<HttpResponse> response;
    std::optional<qint64> retryVersion;
    try {
        response = co_await send(entry);
    } catch (const HttpError &error) {
        retryVersion = conflictVersion(error);
        if (!retryVersion)
            throw;
    }
    if (retryVersion) {
        entry.insert(QStringLiteral("expectedVersion"), *retryVersion);
        response = co_await send(entry);
    }
    PushAnswer answer;
    if (response->body.trimmed().isEmpty())
        co_return answer;
    const std::optional<QJsonObject> body = objectOf(response->body);
    if (!body)
        throw std::runtime_error("the history push was answered with no JSON object");
    answer.version = readVersion(body->value(QStringLiteral("version")));
    answer.updatedAt = readTime(body->value(QStringLiteral("updatedAt")));
    if (body->value(QStringLiteral("itemName")).isString())
        answer.itemName = body->value(QStringLiteral("itemName")).toString();
    co_return answer;
}

QCoro::Task<HistoryBackendClient::Pull> HistoryBackendClient::pullChanges(QString backendProfileId, std::optional<QString> since)
{
    Pull pull;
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
        const HttpResponse response = co_await m_backend.send(
            withBearer(HttpRequest::get(profilePath(backendProfileId) + QStringLiteral("/sync"), query), m_session.accessToken()));
        const std::optional<QJsonValue> answer = decodeJsonValue(response.body);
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
        for (QJsonObject &entry : objectsIn(body, QStringLiteral("history")))
            pull.items.push_back(std::move(entry));
        for (QJsonObject &entry : objectsIn(body, QStringLiteral("deleted")))
            pull.deleted.push_back(std::move(entry));
        if (body.contains(QStringLiteral("serverCursor")))
            pull.cursor = cursorText(body.value(QStringLiteral("serverCursor")));
        if (body.value(QStringLiteral("hasMore")) != QJsonValue(true)) {
            pull.isFullSnapshot = !withSince;
            co_return pull;
        }
        pageCursor = cursorText(body.value(QStringLiteral("nextCursor")));
        if (pageCursor.isEmpty())
            throw std::runtime_error("Remote history sync returned hasMore=true without nextCursor");
    }
    throw std::runtime_error("Remote history sync exceeded 200 pages");
}

QCoro::Task<bool> HistoryBackendClient::pushBatch(QString backendProfileId, QJsonArray entries)
{
    if (entries.isEmpty())
        co_return true;
    if (!hasAccessToken())
        co_return false;
    for (qsizetype start = 0; start < entries.size(); start += kBatchSize) {
        QJsonArray slice;
        for (qsizetype i = start; i < std::min<qsizetype>(entries.size(), start + kBatchSize); ++i)
            slice.append(entries.at(i));
        const QJsonObject body{{QStringLiteral("inserts"), slice}, {QStringLiteral("deletes"), QJsonArray()}};
        try {
            co_await m_backend.send(withBearer(
                HttpRequest::withJson("POST", profilePath(backendProfileId) + QStringLiteral("/batch"), QJsonDocument(body)),
                m_session.accessToken()));
        } catch (const HttpError &error) {
            developerLog(QStringLiteral("[HistoryRepo] Batch push failed: ") + QString::fromUtf8(error.what()));
            co_return false;
        } catch (const std::exception &error) {
            developerLog(QStringLiteral("[HistoryRepo] Batch push error: ") + QString::fromUtf8(error.what()));
            co_return false;
        }
    }
    co_return true;
}

QCoro::Task<HistoryBackendClient::RemovalOutcome> HistoryBackendClient::remove(QString backendProfileId, QString itemType,
                                                                               QString itemId)
{
    HttpRequest request = HttpRequest::get(profilePath(backendProfileId) + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(itemId)),
                                           {{QStringLiteral("itemType"), itemType}});
    request.method = "DELETE";
    request.acceptStatus = [](int) { return true; };
    // Only an answer of the backend ends a removal; without one it waits for the next pass.
    std::optional<int> status;
    try {
        status = (co_await m_backend.send(withBearer(std::move(request), m_session.accessToken()))).status;
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("?? [HistoryRepo] Failed to sync progress removal: ") + QString::fromUtf8(error.what()));
        co_return RemovalOutcome::retryLater;
    }
    if (*status < 200 || *status > 299)
        developerLog(QStringLiteral("?? [HistoryRepo] Failed to sync progress removal: status %1").arg(*status));
    else
        developerLog(QStringLiteral("? [HistoryRepo] Progress removal synced to backend"));
    co_return isRetryableStatus(*status) ? RemovalOutcome::retryLater : RemovalOutcome::done;
}
