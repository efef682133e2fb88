#pragma once

// How the backend's profile objects and profile sync answers are read, and how the sync cursor is kept.
// Every profile endpoint answers with the same object: "id", "name", "avatar", "pin", "version" and
// "updatedAt".
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <exception>
#include <optional>
#include <vector>

namespace ProfileWire {

// Any JSON value as text: a text as it is, an integral number without a fraction, true or false; empty
// for null, a missing key, an array or an object.
QString textForm(const QJsonValue &value);
// The value when it is a text, else none.
std::optional<QString> optionalText(const QJsonValue &value);

// An integer above 0, or a text of one, is the version; anything else (also an answer that is not an
// object) reads as 1.
qint64 versionOf(const QJsonValue &answer);
// A non-empty ISO-8601 text, converted to UTC (a value without zone is local time); else none.
std::optional<QDateTime> updatedAtOf(const QJsonValue &answer);

// The stored form of a sync cursor: the UTC instant in ISO-8601 with milliseconds (and microseconds
// when they are not zero) and "Z"; none for an empty or unreadable text.
std::optional<QString> normalizeServerCursor(const QString &cursor);

// The parsed answer of GET "/profiles/sync".
struct RemoteProfilesSyncPayload {
    std::vector<QJsonObject> profiles;
    std::vector<QJsonObject> deleted;
    std::optional<QString> serverCursor;
    bool isFullSnapshot = false;
};

// A bare array is a full snapshot that keeps the sent cursor; an object is a delta when a cursor was
// sent; anything else carries nothing.
RemoteProfilesSyncPayload parseSyncResponse(const QJsonValue &answer, const std::optional<QString> &sentCursor);

// The JSON objects of a list; a missing or null value reads as empty, any other value that is not a list
// is logged and read as empty.
std::vector<QJsonObject> objectsOf(const QJsonValue &value);

// A profile name as names are matched: trimmed and lower-cased.
QString foldedName(const QString &name);
// The HTTP status of a failed request, none for any other failure or a request without answer.
std::optional<int> httpStatusOf(const std::exception_ptr &error);

// The body of POST "/profiles": "name", "avatar" and "pin", null when absent.
QJsonObject createBody(const QString &name, const std::optional<QString> &avatar, const std::optional<QString> &pin);

} // namespace ProfileWire
