#pragma once

// The backend's copy of each profile's favourites: the push of one favourite, the removal of one id,
// the batch of inserts and deletes, and the paged pull of changes since a cursor. Every request carries
// the signed-in account's access token; without one nothing is sent.
#include "core/sync/versioned_sync_wire.h"

#include <QJsonArray>

class HttpClient;
class SessionTokens;

class FavoritesBackendClient {
public:
    static constexpr int kBatchSize = 200;

    // What became of one write; a refused one can never succeed as it stands.
    enum class Outcome { done, retryLater, refused };

    FavoritesBackendClient(HttpClient &backend, SessionTokens &session);

    bool hasAccessToken() const;

    // POST "/favorites", resent once with the backend's version after a conflict. Failures are thrown.
    QCoro::Task<VersionedSyncWire::PushAnswer> push(QJsonObject favorite, std::optional<qint64> expectedVersion);
    // DELETE "/favorites/{b}/{itemId}?itemType=TYPE"; a missing favourite counts as removed.
    QCoro::Task<Outcome> remove(QString backendProfileId, QString itemType, QString itemId);
    // POST "/favorites/{b}/batch": request k carries inserts and deletes 200k to 200k + 199, then the
    // deletes left over 200 at a time. False once a request fails or without a token.
    QCoro::Task<bool> pushBatch(QString backendProfileId, QJsonArray inserts, QJsonArray deletes);
    // GET "/favorites/{b}/sync" page after page; throws on a failed page and on broken paging.
    QCoro::Task<VersionedSyncWire::Pull> pullChanges(QString backendProfileId, std::optional<QString> since);

    // The outcome of a failed push: no answer, 5xx, 401, 408 and 429 wait; any other failure is refused.
    static Outcome outcomeOfPushFailure(std::exception_ptr error);

private:
    HttpClient &m_backend;
    SessionTokens &m_session;
};
