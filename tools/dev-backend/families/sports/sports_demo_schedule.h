#pragma once

// The demo sports schedule: the leagues, broadcasters and events of the local days a window covers.
#include <QDateTime>
#include <QJsonObject>

#include <optional>

namespace SportsDemoSchedule {

// At most this long a window may be (a day with a daylight-saving change is 25 hours).
inline constexpr qint64 kMaxWindowHours = 48;

QJsonObject day(const QDateTime &from, const QDateTime &to, const QDateTime &now);
// The summary of a demo event, or none for an id of no demo event; a race has none.
std::optional<QJsonObject> summary(const QString &eventId, const QDateTime &now);
// The weekend of a demo race around `startsAt`, or none for an id that is not a demo race.
std::optional<QJsonObject> weekend(const QString &eventId, const QDateTime &startsAt, const QDateTime &now);

} // namespace SportsDemoSchedule
