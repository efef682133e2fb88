#pragma once

// The two requests of every per-profile set on the backend: GET "<path>/<backend profile id>" and
// POST "<path>/sync" of the whole set, each with the caller's bearer token. Both answers must be JSON
// lists: any other body is a malformed answer and fails (a store that took it for an empty set would
// wipe the profile's choices). Elements that are not objects are dropped.
#include "core/database/app_database.h"
#include "core/network/http_client.h"

#include <QJsonObject>
#include <QList>

namespace ProfileSetRequests {

// `path` is the family's path, such as "/hidden-categories".
QCoro::Task<QList<QJsonObject>> pull(HttpClient &backend, QString path, QString backendProfileId, QString accessToken, QString label);
QCoro::Task<QList<QJsonObject>> push(HttpClient &backend, QString path, QJsonObject body, QString accessToken, QString label);
// The answer is not read.
QCoro::Task<> send(HttpClient &backend, QString path, QJsonObject body, QString accessToken);

// The local profile whose backend id is `backendProfileId` (the first by id); none when no profile has it.
QCoro::Task<std::optional<qint64>> localProfileOf(AppDatabase &db, QString backendProfileId);
// The trimmed backend id of a local profile; none when the profile or its id is missing.
QCoro::Task<std::optional<QString>> backendIdOf(AppDatabase &db, qint64 profileId);

// A JSON position as the stores read it: a whole number unchanged, another number truncated, a text
// holding an integer parsed; anything else none.
std::optional<qint64> toInt(const QJsonValue &value);
// A row's update time as the orders send it: ISO-8601 of the local time, without a zone.
QString localIsoText(const QDateTime &time);

} // namespace ProfileSetRequests
