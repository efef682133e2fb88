/*
 * Talks to the backend about one profile's notifications: it fetches them as JSON objects and
 * sends seen marks and the clearing. Each request first goes through profilePath, which decides
 * whether anything may be sent and builds the base path. Errors end in the developer log with
 * redacted text, after which a fetch gives none and a mark simply returns. The object keeps no
 * results between calls.
 */
#include "features/series/data/new_episodes/new_episodes_remote_repository.h"

#include "core/concurrency/background_task.h"
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "core/services/diagnostics_logger.h"
#include "core/sync/versioned_sync_wire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {

const QString kLogName = QStringLiteral("NewEpisodesRemote");

// Encodes text for use as a single path segment: a/b becomes a%2Fb, so a slash in a key cannot
// split the path. The result is plain ASCII, which makes the Latin-1 conversion lossless.
QString segment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Serves the log line in fetchNewEpisodes, which calls it only when the body is not an array, so
// arrays have no branch here.
QString jsonTypeName(const QJsonDocument &document)
{
    if (document.isObject())
        return QStringLiteral("Map");
    if (document.isNull())
        return QStringLiteral("Null");
    return QStringLiteral("Unknown");
}

} // namespace

NewEpisodesRemoteRepository::NewEpisodesRemoteRepository(HttpClient &backend, SessionTokens &session, EnsureBackendId ensureBackendId)
    : m_backend(backend)
    , m_session(session)
    , m_ensureBackendId(std::move(ensureBackendId))
{
}

QCoro::Task<std::optional<QString>> NewEpisodesRemoteRepository::profilePath(qint64 profileId)
{
    // The token is checked before the backend id because asking for the id can create the profile
    // on the backend, which makes no sense without a session.
    const std::optional<QString> token = m_session.accessToken();
    if (!token || token->isEmpty())
        co_return std::nullopt;
    const std::optional<QString> backendId = co_await m_ensureBackendId(profileId);
    if (!backendId || backendId->isEmpty())
        co_return std::nullopt;
    co_return QStringLiteral("/new-episodes/") + segment(*backendId);
}

QCoro::Task<std::optional<QList<QJsonObject>>> NewEpisodesRemoteRepository::fetchNewEpisodes(qint64 profileId, bool seen)
{
    try {
        const std::optional<QString> path = co_await profilePath(profileId);
        if (!path)
            co_return std::nullopt;
        HttpRequest request = HttpRequest::get(*path, {{QStringLiteral("seen"), seen ? QStringLiteral("1") : QStringLiteral("0")}});
        // The token is read again here instead of being passed on from profilePath, so one renewed
        // while the backend id was awaited is used.
        const HttpResponse response = co_await m_backend.send(VersionedSyncWire::withBearer(std::move(request), m_session.accessToken()));
        const QJsonDocument body = response.json();
        if (!body.isArray()) {
            DiagnosticsLogger::developerLog(QStringLiteral("safeCastList"), QStringLiteral("[safeCastList] (NewEpisodesRemoteRepository) "
                                                                                           "Expected List but got ")
                                                                                + jsonTypeName(body));
            co_return QList<QJsonObject>();
        }
        QList<QJsonObject> notifications;
        // Entries that are no objects are dropped without failing the rest: a list of an object,
        // the number 5 and another object gives two notifications.
        for (const QJsonValue &entry : body.array()) {
            if (entry.isObject())
                notifications.append(entry.toObject());
        }
        co_return notifications;
    } catch (...) {
        DiagnosticsLogger::developerLog(kLogName, QStringLiteral("[ERROR] [NewEpisodesRemote] fetch failed: ") + redactedErrorText(std::current_exception()));
        co_return std::nullopt;
    }
}

QCoro::Task<> NewEpisodesRemoteRepository::markSeen(qint64 profileId, QString seriesKey)
{
    // With backend id p1 and key a b, the request goes to /new-episodes/p1/a%20b/seen.
    co_await sendBestEffort(profileId, "POST", u'/' + segment(seriesKey) + QStringLiteral("/seen"), QStringLiteral("markSeen"));
}

QCoro::Task<> NewEpisodesRemoteRepository::clearAll(qint64 profileId)
{
    co_await sendBestEffort(profileId, "DELETE", QStringLiteral("/clear"), QStringLiteral("clearAll"));
}

// The arguments are taken by value so that they live in the coroutine frame across the awaits. The
// suffix must begin with a slash and be encoded already, as it is appended unchanged.
QCoro::Task<> NewEpisodesRemoteRepository::sendBestEffort(qint64 profileId, QByteArray method, QString pathSuffix, QString operation)
{
    try {
        const std::optional<QString> path = co_await profilePath(profileId);
        if (!path)
            co_return;
        HttpRequest request;
        request.method = method;
        request.path = *path + pathSuffix;
        co_await m_backend.send(VersionedSyncWire::withBearer(std::move(request), m_session.accessToken()));
    } catch (...) {
        DiagnosticsLogger::developerLog(kLogName,
                                        QStringLiteral("[WARN] [NewEpisodesRemote] %1 failed: %2").arg(operation, redactedErrorText(std::current_exception())));
    }
}
