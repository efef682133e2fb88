/*
 * Sends watch history to the backend and fetches its changes back. push and pullChanges hand the
 * work to VersionedSyncWire and let its exceptions through, while pushBatch and remove catch
 * failures and turn them into a result the caller can act on. The client holds only references to
 * the HTTP client and the session, which must both outlive it and any request still running.
 */
#include "features/history/data/backend/history_backend_client.h"

#include "core/network/http_client.h"
#include "core/network/http_error.h"
#include "core/network/session_tokens.h"
#include "core/services/diagnostics_logger.h"
#include "core/sync/versioned_sync_wire.h"

#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace {

// The id is percent-encoded so that it stays one path segment: "a/b" becomes "a%2Fb" instead of
// adding a level.
QString profilePath(const QString &backendProfileId)
{
    return QStringLiteral("/history/") + QString::fromLatin1(QUrl::toPercentEncoding(backendProfileId));
}

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("HistoryRepo"), message);
}

// Statuses that can change although the request stays the same: a matter of sign-in or rights, a
// timeout, a rate limit or a server error. A removal answered with one of them stays queued.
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

// The path carries no profile id here, unlike those of the other requests.
QCoro::Task<HistoryBackendClient::PushAnswer> HistoryBackendClient::push(QJsonObject entry, std::optional<qint64> expectedVersion,
                                                                          VersionedSyncWire::OnConflict onConflict)
{
    co_return co_await VersionedSyncWire::push(m_backend, m_session, QStringLiteral("/history"), std::move(entry), expectedVersion,
                                               onConflict);
}

QCoro::Task<HistoryBackendClient::Pull> HistoryBackendClient::pullChanges(QString backendProfileId, std::optional<QString> since)
{
    VersionedSyncWire::ChangeFeed feed{.syncPath = profilePath(backendProfileId) + QStringLiteral("/sync"),
                                       .listKey = QStringLiteral("history"),
                                       .what = QStringLiteral("history"),
                                       .logLabel = QStringLiteral("HistoryRepository")};
    co_return co_await VersionedSyncWire::pullChanges(m_backend, m_session, std::move(feed), std::move(since));
}

QCoro::Task<bool> HistoryBackendClient::pushBatch(QString backendProfileId, QJsonArray entries)
{
    // Nothing to send counts as success even without a token, so this test comes first.
    if (entries.isEmpty())
        co_return true;
    if (!hasAccessToken())
        co_return false;
    // 450 entries go out as 200, 200 and 50. Slices sent before a failure are not taken back, so
    // false can mean that part of the list has arrived, and a repeated call sends the list from
    // its start.
    for (qsizetype start = 0; start < entries.size(); start += kBatchSize) {
        QJsonArray slice;
        for (qsizetype i = start; i < std::min<qsizetype>(entries.size(), start + kBatchSize); ++i)
            slice.append(entries.at(i));
        const QJsonObject body{{QStringLiteral("inserts"), slice}, {QStringLiteral("deletes"), QJsonArray()}};
        try {
            // The token is read again for each slice, so one renewed during a long push is picked
            // up.
            co_await m_backend.send(VersionedSyncWire::withBearer(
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
    // The get helper builds the address with its query; only the method is changed afterwards.
    request.method = "DELETE";
    // Accepting every status makes an error answer come back as a value to be sorted below,
    // instead of being treated as a failed request.
    request.acceptStatus = [](int) { return true; };
    // Only an answer of the backend ends a removal; without one it waits for the next pass.
    std::optional<int> status;
    try {
        status = (co_await m_backend.send(VersionedSyncWire::withBearer(std::move(request), m_session.accessToken()))).status;
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("?? [HistoryRepo] Failed to sync progress removal: ") + QString::fromUtf8(error.what()));
        co_return RemovalOutcome::retryLater;
    }
    if (*status < 200 || *status > 299)
        developerLog(QStringLiteral("?? [HistoryRepo] Failed to sync progress removal: status %1").arg(*status));
    else
        developerLog(QStringLiteral("? [HistoryRepo] Progress removal synced to backend"));
    if (*status == 400)
        co_return RemovalOutcome::malformed;
    if (*status == 409)
        co_return RemovalOutcome::conflict;
    // With 400 and 409 handled, whatever is not retryable ends the removal: 204 does, and so does
    // 404, although it is logged as a failure; 503 keeps the removal queued.
    co_return isRetryableStatus(*status) ? RemovalOutcome::retryLater : RemovalOutcome::done;
}
