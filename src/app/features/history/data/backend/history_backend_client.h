#pragma once

// The backend's copy of each profile's watch history: the push of one entry after a save, the paged
// pull of changes since a cursor, the batch push of local entries and the removal of one entry. Every
// request carries the signed-in account's access token; without one nothing is sent.
#include "core/sync/versioned_sync_wire.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>
#include <vector>

class HttpClient;
class SessionTokens;

class HistoryBackendClient {
public:
    static constexpr int kBatchSize = 200;

    using PushAnswer = VersionedSyncWire::PushAnswer;
    using Pull = VersionedSyncWire::Pull;

    enum class RemovalOutcome {
        done,
        // The backend could not be reached or refused for now; the removal and those after it stay
        // queued.
        retryLater,
        // The backend holds a state of the entry that conflicts with the removal (409): the removal
        // stays queued for the next pass, the others go on.
        conflict,
        // The backend refuses the request itself (400): sent again it would be refused again.
        malformed,
    };

    HistoryBackendClient(HttpClient &backend, SessionTokens &session);

    bool hasAccessToken() const;

    // POST "/history". A conflict whose answer names the backend's version is sent once more with it
    // unless the push yields; any other failure, a second conflict included, is thrown as the HttpError.
    QCoro::Task<PushAnswer> push(QJsonObject entry, std::optional<qint64> expectedVersion,
                                 VersionedSyncWire::OnConflict onConflict = VersionedSyncWire::OnConflict::resend);
    // GET "/history/{b}/sync", page after page. Throws on a failed page and on broken paging.
    QCoro::Task<Pull> pullChanges(QString backendProfileId, std::optional<QString> since);
    // POST "/history/{b}/batch" in slices of 200; false once a slice fails or without a token.
    QCoro::Task<bool> pushBatch(QString backendProfileId, QJsonArray entries);
    // DELETE "/history/{b}/{itemId}?itemType=TYPE".
    QCoro::Task<RemovalOutcome> remove(QString backendProfileId, QString itemType, QString itemId);

private:
    HttpClient &m_backend;
    SessionTokens &m_session;
};
