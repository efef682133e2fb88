#pragma once

// What the account's per-profile stores (history, favourites) share on the wire: the bearer every
// request carries, the push of one versioned entry with its one conflict resend, and the paged pull of
// the changes since a cursor, whose answer may also be the whole list as an array.
#include "core/network/http_request.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QJsonObject>

#include <optional>
#include <vector>

class HttpClient;
class SessionTokens;

namespace VersionedSyncWire {

inline constexpr int kPageLimit = 500;
inline constexpr int kMaxPages = 200;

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

// The request with the account's access token.
HttpRequest withBearer(HttpRequest request, const std::optional<QString> &token);
// A "version": a whole number of 1 or more, given as a number or as text; else 1.
qint64 readVersion(const QJsonValue &value);
// An ISO-8601 time in UTC; none when absent or unreadable.
std::optional<QDateTime> readTime(const QJsonValue &value);

// Whether a push that meets a newer state of its entry on the backend is sent once more over it: a
// user's change is, a state a sync joined from older ones yields.
enum class OnConflict { resend, yield };
// POST `path` with the entry. A conflict whose answer names the backend's version is sent once more with
// it unless the push yields; any other failure, a second conflict included, is thrown as the HttpError.
QCoro::Task<PushAnswer> push(HttpClient &backend, const SessionTokens &session, QString path, QJsonObject entry,
                             std::optional<qint64> expectedVersion, OnConflict onConflict = OnConflict::resend);
// Where a store's changes are pulled from.
struct ChangeFeed {
    QString syncPath;
    // The key of the entries in a page: "history", "favorites".
    QString listKey;
    // The store's name in the errors of broken paging: "history", "favorites".
    QString what;
    // The log label of entries that are not objects.
    QString logLabel;
};

// GET the feed's path page after page. Throws on a failed page and on broken paging.
QCoro::Task<Pull> pullChanges(HttpClient &backend, const SessionTokens &session, ChangeFeed feed, std::optional<QString> since);

} // namespace VersionedSyncWire
