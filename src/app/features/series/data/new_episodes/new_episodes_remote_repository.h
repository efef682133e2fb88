#pragma once

// The client of the backend's new-episode notifications of a profile: the list of unseen or seen
// notifications, the seen mark of one series and the clearing of all. Without an access token or a
// backend id for the profile nothing is sent.
#include <QCoro/QCoroTask>

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class HttpClient;
class SessionTokens;

class NewEpisodesRemoteRepository {
public:
    // The backend's id of a local profile, created on the backend when it has none yet.
    using EnsureBackendId = std::function<QCoro::Task<std::optional<QString>>(qint64 localProfileId)>;

    NewEpisodesRemoteRepository(HttpClient &backend, SessionTokens &session, EnsureBackendId ensureBackendId);

    // The notification objects in the answer's order; none without a token or a backend profile, and on
    // any failure. A success whose body is no list gives an empty list.
    QCoro::Task<std::optional<QList<QJsonObject>>> fetchNewEpisodes(qint64 profileId, bool seen);
    // Failures are logged and swallowed: the next pull sends a lost mark again.
    QCoro::Task<> markSeen(qint64 profileId, QString seriesKey);
    QCoro::Task<> clearAll(qint64 profileId);

private:
    // The path of the profile's notifications, or none when nothing may be sent.
    QCoro::Task<std::optional<QString>> profilePath(qint64 profileId);
    // A body-less request below the profile's path; failures are logged under `operation`.
    QCoro::Task<> sendBestEffort(qint64 profileId, QByteArray method, QString pathSuffix, QString operation);

    HttpClient &m_backend;
    SessionTokens &m_session;
    EnsureBackendId m_ensureBackendId;
};
