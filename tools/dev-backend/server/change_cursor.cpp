/*
 * Turns change times into fixed-width UTC text and builds the cursors that clients send back. A
 * writer takes its stamp from `nextChangeTime`, and a sync checks the client's value with
 * `sinceOf` and answers with `serverCursor`. Since stamps have one width and one zone, comparing
 * them as text in SQL also orders them by time.
 */
#include "server/change_cursor.h"

#include "server/api_error.h"

namespace ChangeCursor {

QString isoText(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

QDateTime parseIso(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC();
}

QString nextChangeTime(BackendDatabase::Session &db, const QString &table, const QString &accountId)
{
    // With a latest stamp of 12:00:00.500 and a clock at .500 or earlier, the new stamp is .501,
    // so stamps still rise when the clock steps back.
    QDateTime now = QDateTime::currentDateTimeUtc();
    const auto latest = db.queryOne(QStringLiteral("SELECT MAX(updated_at) FROM \"%1\" WHERE account_id = ?").arg(table), {accountId});
    if (latest && !latest->at(0).isNull()) {
        const QDateTime previous = parseIso(latest->at(0).toString());
        if (previous.isValid() && now <= previous)
            now = previous.addMSecs(1);
    }
    return isoText(now);
}

QString sinceOf(const QString &query)
{
    if (query.isEmpty())
        return {};
    const QDateTime since = parseIso(query);
    if (!since.isValid())
        throw ApiError::badRequest(QStringLiteral("since must be an ISO-8601 date-time"), QStringLiteral("INVALID_CURSOR"));
    // Rewritten because rows are compared as text: "2024-01-01T02:00:00+02:00" becomes
    // "2024-01-01T00:00:00.000Z".
    return isoText(since);
}

QString pageCursor(const QString &changedAt, const QString &itemType, const QString &itemId)
{
    return QString::fromLatin1(QStringList{changedAt, itemType, itemId}.join(u'\n').toUtf8().toBase64(
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QStringList pageCursorParts(const QString &cursor)
{
    // The split must give exactly the three parts that `pageCursor` joined, so callers can index 0
    // to 2 unchecked.
    const QStringList parts = QString::fromUtf8(QByteArray::fromBase64(cursor.toLatin1(), QByteArray::Base64UrlEncoding)).split(u'\n');
    if (parts.size() != 3)
        throw ApiError::badRequest(QStringLiteral("cursor is not valid"), QStringLiteral("INVALID_CURSOR"));
    return parts;
}

QString serverCursor(BackendDatabase::Session &db, const QString &table, const QString &profileId, const QString &since)
{
    const auto latest = db.queryOne(QStringLiteral("SELECT MAX(updated_at) FROM %1 WHERE profile_id = ?").arg(table), {profileId});
    if (latest && !latest->at(0).isNull())
        return latest->at(0).toString();
    return since.isEmpty() ? isoText(QDateTime::currentDateTimeUtc()) : since;
}

} // namespace ChangeCursor
