#pragma once

// The backend's copy of each profile's watch history: the push of one entry after a save, the paged
// pull of changes since a cursor, the batch push of local entries and the removal of one entry. Every
// request carries the signed-in account's access token; without one nothing is sent.
#include "core/network/http_request.h"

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
    static constexpr int kPageLimit = 500;
    static constexpr int kMaxPages = 200;
    static constexpr int kBatchSize = 200;

    struct PushAnswer {
        qint64 version = 1;
        // None when the answer gave no readable time: the local one stays.
        std::optional<QDateTime> updatedAt;
        std::optional<QString> itemName;
    };

    struct Pull {
        std::vector<QJsonObject> items;
        std::vector<QJsonObject> deleted;
        // What to store as the next "since"; none keeps the stored one.
        std::optional<QString> cursor;
        bool isFullSnapshot = false;
    };

    enum class RemovalOutcome {
        done,
        // The backend could not be reached or refused for now; the removal stays queued.
        retryLater,
    };

    HistoryBackendClient(HttpClient &backend, SessionTokens &session);

    bool hasAccessToken() const;

    // POST "/history". A conflict whose answer names the backend's version is sent once more with it;
    // any other failure, a second conflict included, is thrown as the HttpError.
    QCoro::Task<PushAnswer> push(QJsonObject entry, std::optional<qint64> expectedVersion);
    // GET "/history/{b}/sync", page after page. Throws on a failed page and on broken paging.
    QCoro::Task<Pull> pullChanges(QString backendProfileId, std::optional<QString> since);
    // POST "/history/{b}/batch" in slices of 200; false once a slice fails or without a token.
    QCoro::Task<bool> pushBatch(QString backendProfileId, QJsonArray entries);
    // DELETE "/history/{b}/{itemId}?itemType=TYPE".
    QCoro::Task<RemovalOutcome> remove(QString backendProfileId, QString itemType, QString itemId);

    // The backend's "version": a whole number of 1 or more, given as a number or as text; else 1.
    static qint64 readVersion(const QJsonValue &value);
    // An ISO-8601 time in UTC; none when absent or unreadable.
    static std::optional<QDateTime> readTime(const QJsonValue &value);
    // The request with the account's access token, as every request of the watch history carries it.
    static HttpRequest withBearer(HttpRequest request, const std::optional<QString> &token);

private:
    HttpClient &m_backend;
    SessionTokens &m_session;
};
