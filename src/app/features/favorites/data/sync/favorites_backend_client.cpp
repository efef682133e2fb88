/*
 * Carries favourite changes to the account's backend and fetches the changes made there, in
 * requests that bear the session's access token. Failed pushes and removals are reduced to what a
 * queue has to know: whether to try again later or to let the entry go, with waitsForLater judging
 * the status for both. Single pushes and pulls are handed to VersionedSyncWire, while batches are
 * cut up and sent here.
 */
#include "features/favorites/data/sync/favorites_backend_client.h"

#include "core/network/http_client.h"
#include "core/network/http_error.h"
#include "core/network/session_tokens.h"
#include "core/services/diagnostics_logger.h"

#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace {

// Encoding keeps the id within one path segment: "a/b" becomes "a%2Fb".
QString profilePath(const QString &backendProfileId)
{
    return QStringLiteral("/favorites/") + QString::fromLatin1(QUrl::toPercentEncoding(backendProfileId));
}

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("FavRepo"), message);
}

// These answers can change without the request changing: a sign-in to renew (401), a timeout
// (408), too many requests (429) or a server error (500 and up).
bool waitsForLater(int status)
{
    return status == 401 || status == 408 || status == 429 || status >= 500;
}

// A `start` at or past the end gives an empty array, which pushBatch relies on when one of its
// lists is shorter than the other.
QJsonArray slice(const QJsonArray &entries, qsizetype start)
{
    QJsonArray part;
    for (qsizetype i = start; i < std::min<qsizetype>(entries.size(), start + FavoritesBackendClient::kBatchSize); ++i)
        part.append(entries.at(i));
    return part;
}

} // namespace

FavoritesBackendClient::FavoritesBackendClient(HttpClient &backend, SessionTokens &session)
    : m_backend(backend)
    , m_session(session)
{
}

// A stored but empty token counts as none.
bool FavoritesBackendClient::hasAccessToken() const
{
    const std::optional<QString> token = m_session.accessToken();
    return token && !token->isEmpty();
}

// Failures leave as exceptions, which outcomeOfPushFailure can sort into an outcome.
QCoro::Task<VersionedSyncWire::PushAnswer> FavoritesBackendClient::push(QJsonObject favorite, std::optional<qint64> expectedVersion)
{
    const QString path = QStringLiteral("/favorites");
    co_return co_await VersionedSyncWire::push(m_backend, m_session, path, std::move(favorite), expectedVersion);
}

// `error` must hold an exception, since rethrowing a null pointer is undefined.
FavoritesBackendClient::Outcome FavoritesBackendClient::outcomeOfPushFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpError &failure) {
        // An error without a response means no answer arrived, so it is retried like a 503; a 422,
        // for instance, is refused.
        return !failure.response() || waitsForLater(failure.response()->status) ? Outcome::retryLater : Outcome::refused;
    } catch (...) {
        return Outcome::refused;
    }
}

QCoro::Task<FavoritesBackendClient::Outcome> FavoritesBackendClient::remove(QString backendProfileId, QString itemType, QString itemId)
{
    HttpRequest request = HttpRequest::get(profilePath(backendProfileId) + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(itemId, "!*'()")),
                                           {{QStringLiteral("itemType"), itemType}});
    // The request is built as a GET for the sake of its query parameters, and the method is
    // switched afterwards.
    request.method = "DELETE";
    // Accepting every status brings refusals to the checks below as plain numbers and leaves the
    // catch to sends that fail outright.
    request.acceptStatus = [](int) { return true; };
    int status = 0;
    try {
        status = (co_await m_backend.send(VersionedSyncWire::withBearer(std::move(request), m_session.accessToken()))).status;
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("[WARN] [FavRepo] Failed to sync favorite removal: ") + QString::fromUtf8(error.what()));
        co_return Outcome::retryLater;
    }
    if (status >= 200 && status <= 299) {
        developerLog(QStringLiteral("[OK] [FavRepo] Favorite removal synced to backend"));
        co_return Outcome::done;
    }
    // The log line covers both endings: 403 or 503 keeps the removal for later, while 404 or 400
    // ends it as done, so it is not repeated.
    developerLog(QStringLiteral("[WARN] [FavRepo] Failed to sync favorite removal: status %1").arg(status));
    // A removal refused for the profile's rights waits too: the favourite must not come back.
    co_return waitsForLater(status) || status == 403 ? Outcome::retryLater : Outcome::done;
}

// Stops at the first failure and returns false, though batches before it have already been sent.
// Two empty lists need no request and give true.
QCoro::Task<bool> FavoritesBackendClient::pushBatch(QString backendProfileId, QJsonArray inserts, QJsonArray deletes)
{
    if (!hasAccessToken())
        co_return false;
    const QString path = profilePath(backendProfileId) + QStringLiteral("/batch");
    // Both divisions round up, and the longer list decides. Were the batch size 100, 250 inserts
    // and 30 deletes would give max(3, 1) = 3 requests, the last two with no deletes.
    const qsizetype requests = std::max((inserts.size() + kBatchSize - 1) / kBatchSize, (deletes.size() + kBatchSize - 1) / kBatchSize);
    for (qsizetype k = 0; k < requests; ++k) {
        const QJsonObject body{{QStringLiteral("inserts"), slice(inserts, k * kBatchSize)},
                               {QStringLiteral("deletes"), slice(deletes, k * kBatchSize)}};
        try {
            // The token is read anew for each request, so one renewed between two batches is
            // picked up.
            co_await m_backend.send(VersionedSyncWire::withBearer(HttpRequest::withJson("POST", path, QJsonDocument(body)), m_session.accessToken()));
        } catch (const std::exception &error) {
            developerLog(QStringLiteral("[WARN] [FavRepo] Failed to batch sync favorites: ") + QString::fromUtf8(error.what()));
            co_return false;
        }
    }
    co_return true;
}

QCoro::Task<VersionedSyncWire::Pull> FavoritesBackendClient::pullChanges(QString backendProfileId, std::optional<QString> since)
{
    VersionedSyncWire::ChangeFeed feed{.syncPath = profilePath(backendProfileId) + QStringLiteral("/sync"),
                                       .listKey = QStringLiteral("favorites"),
                                       .what = QStringLiteral("favorites"),
                                       .logLabel = QStringLiteral("FavoritesRepository")};
    co_return co_await VersionedSyncWire::pullChanges(m_backend, m_session, std::move(feed), std::move(since));
}
