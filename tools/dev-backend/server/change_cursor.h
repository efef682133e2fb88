#pragma once

// Change times of the families that clients follow by cursor ("since"): ISO-8601 in UTC with
// milliseconds, each write later than every earlier change of the same account in that table, so that
// a cursor never misses a change made within the same millisecond.
#include "server/backend_database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ChangeCursor {

QString isoText(const QDateTime &time);
// Invalid for a text that is not an ISO-8601 date-time.
QDateTime parseIso(const QString &text);
// `table` is one of the family's own table names, never outside input; it has the columns
// "account_id" and "updated_at".
QString nextChangeTime(BackendDatabase::Session &db, const QString &table, const QString &accountId);
// A "since" query value in the stored form, or empty when none was given; a text that is not a date-time
// is refused with 400.
QString sinceOf(const QString &query);

// The cursor of a page that ends with the entry changed at `changedAt` of that type and id, and its
// three parts again; a cursor that holds no three parts is refused with 400.
QString pageCursor(const QString &changedAt, const QString &itemType, const QString &itemId);
QStringList pageCursorParts(const QString &cursor);
// What a sync answers as its "serverCursor": the latest change of the profile in `table`, else "since",
// else now.
QString serverCursor(BackendDatabase::Session &db, const QString &table, const QString &profileId, const QString &since);

} // namespace ChangeCursor
