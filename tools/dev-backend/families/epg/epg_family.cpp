/*
 * Stores a profile's guide sources, their health events and two keyed lists, and lets clients
 * synchronise them. Source writes check the body first and then work in one database run, where
 * liveSource() or requireProfile() ties the row to the caller's account. Each source change raises
 * the version, which updateSource() compares to detect conflicts, and takes its time from
 * nextChangeTime(), on which the cursor of syncSources() depends. Deleting only marks a source, so
 * that a later sync can report it. Offsets and reminders share uploadList() and readList() and
 * differ only in their ProfileList.
 */
#include "families/epg/epg_family.h"

#include "server/backend_log.h"
#include "server/clock_text.h"
#include "server/field_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include <cmath>

namespace {

constexpr int kCreated = 201;
constexpr int kAccepted = 202;
constexpr int kConflict = 409;

// The order is a contract: sourceJson() reads all columns by position, and updateSource() takes
// the version from 11 and the change time from 13. A new column belongs at the end, or those
// numbers must move with it.
const QString kSourceColumns = QStringLiteral("id, profile_id, name, url, user_agent, priority, enabled, origin_type, "
                                              "linked_playlist_backend_id, is_auto_managed, last_sync, version, created_at, updated_at");

// Keeps "not set" apart from an empty text: a NULL column becomes JSON null and not "".
QJsonValue textOrNull(const QVariant &value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toString());
}

QJsonObject sourceJson(const BackendDatabase::Row &row)
{
    return {{QStringLiteral("id"), row.at(0).toString()},
            {QStringLiteral("profileId"), row.at(1).toString()},
            {QStringLiteral("name"), row.at(2).toString()},
            {QStringLiteral("url"), row.at(3).toString()},
            {QStringLiteral("userAgent"), textOrNull(row.at(4))},
            {QStringLiteral("priority"), row.at(5).toLongLong()},
            {QStringLiteral("enabled"), row.at(6).toBool()},
            {QStringLiteral("originType"), row.at(7).toString()},
            {QStringLiteral("linkedPlaylistBackendId"), textOrNull(row.at(8))},
            {QStringLiteral("isAutoManaged"), row.at(9).toBool()},
            {QStringLiteral("lastSync"), textOrNull(row.at(10))},
            {QStringLiteral("version"), row.at(11).toLongLong()},
            {QStringLiteral("createdAt"), ClockText::iso(row.at(12).toLongLong())},
            {QStringLiteral("updatedAt"), ClockText::iso(row.at(13).toLongLong())}};
}

// A change time later than every earlier change of the account's guide sources, so that a cursor never
// misses one.
qint64 nextChangeTime(BackendDatabase::Session &db, const QString &accountId)
{
    // MAX over no rows still yields a row, holding NULL, hence the isNull() check below. Deleted
    // sources count as well, since a deletion is also a change.
    const auto latest = db.queryOne(QStringLiteral("SELECT MAX(updated_at) FROM epg_sources WHERE account_id = ?"), {accountId});
    const qint64 now = ClockText::nowMs();
    // With a latest change at 5000, a clock at 4990 or 5000 gives 5001 and a clock at 6000 gives
    // 6000. Two changes in the same millisecond, or a clock set back, thus still get rising times.
    return latest && !latest->at(0).isNull() && latest->at(0).toLongLong() >= now ? latest->at(0).toLongLong() + 1 : now;
}

void requireProfile(BackendDatabase::Session &db, const QString &accountId, const QString &profileId)
{
    // A deleted profile and one of another account get the same 404 as an unknown id. The tables
    // of this family have no foreign key to profiles, so this check is what ties a profile id to
    // the caller.
    if (!db.queryOne(QStringLiteral("SELECT 1 FROM profiles WHERE id = ? AND account_id = ? AND deleted_at IS NULL"), {profileId, accountId}))
        throw ApiError::notFound(QStringLiteral("Profile not found"));
}

QString requiredText(const QJsonObject &body, const QString &key, bool allowEmpty = false)
{
    const QJsonValue value = body.value(key);
    // The length limit applies to the text as sent, with its outer spaces; the result is trimmed.
    if (!value.isString() || (!allowEmpty && value.toString().trimmed().isEmpty()) || value.toString().size() > FieldRules::kMaxTextLength)
        throw ApiError::invalidFields({key + QStringLiteral(" must be a non-empty string")});
    return value.toString().trimmed();
}

QVariant optionalText(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    // A missing key, a JSON null and a blank text all end as a null QVariant, the "not set" that
    // textOrNull() turns back into JSON null. Only a value of another type or an overlong text
    // throws.
    if (value.isUndefined() || value.isNull())
        return QVariant();
    if (!value.isString() || value.toString().size() > FieldRules::kMaxTextLength)
        throw ApiError::invalidFields({key + QStringLiteral(" must be a string")});
    return value.toString().trimmed().isEmpty() ? QVariant() : QVariant(value.toString().trimmed());
}

bool optionalBool(const QJsonObject &body, const QString &key, bool fallback)
{
    const QJsonValue value = body.value(key);
    // A missing key and a JSON null both mean the fallback; 0, 1 or "true" are refused below and
    // not converted.
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isBool())
        throw ApiError::invalidFields({key + QStringLiteral(" must be a boolean")});
    return value.toBool();
}

qint64 optionalInteger(const QJsonObject &body, const QString &key, qint64 fallback)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    // JSON numbers arrive as doubles, so whole values are recognised by truncating: 5 and 5.0
    // pass, while 5.5 and the text "5" are refused.
    if (!value.isDouble() || value.toDouble() != std::trunc(value.toDouble()))
        throw ApiError::invalidFields({key + QStringLiteral(" must be an integer")});
    return qint64(value.toDouble());
}

QString checkedOrigin(const QJsonObject &body)
{
    const QString origin = optionalText(body, QStringLiteral("originType")).toString();
    if (origin.isEmpty())
        return QStringLiteral("manual");
    // Compared with case, after trimming, so "Manual" is refused. A missing or blank value has
    // already become "manual" above.
    if (origin != QLatin1String("manual") && origin != QLatin1String("playlist_m3u") && origin != QLatin1String("playlist_xtream"))
        throw ApiError::invalidFields({QStringLiteral("originType must be manual, playlist_m3u or playlist_xtream")});
    return origin;
}

// A live source of the account, else 404.
BackendDatabase::Row liveSource(BackendDatabase::Session &db, const QString &accountId, const QString &sourceId)
{
    const auto row = db.queryOne(
        QStringLiteral("SELECT %1 FROM epg_sources WHERE id = ? AND account_id = ? AND deleted_at IS NULL").arg(kSourceColumns),
        {sourceId, accountId});
    // A source that was deleted, belongs to another account or never existed gives the same 404.
    // Callers also use this only for the throw, as the ownership check before a write.
    if (!row)
        throw ApiError::notFound(QStringLiteral("EPG source not found"));
    return *row;
}

// The fields a push may set, in the order of the UPDATE and INSERT statements below.
QVariantList sourceFields(const QJsonObject &body)
{
    // A push replaces all nine fields: one that leaves out "priority" stores 0, and one that
    // leaves out "enabled" switches the source on again. Clients must therefore send the whole
    // source and not just what changed. The first bad field throws.
    return {requiredText(body, QStringLiteral("name")),
            requiredText(body, QStringLiteral("url")),
            optionalText(body, QStringLiteral("userAgent")),
            optionalInteger(body, QStringLiteral("priority"), 0),
            optionalBool(body, QStringLiteral("enabled"), true),
            checkedOrigin(body),
            optionalText(body, QStringLiteral("linkedPlaylistBackendId")),
            optionalBool(body, QStringLiteral("isAutoManaged"), false),
            optionalText(body, QStringLiteral("lastSync"))};
}

ApiAnswer createSource(const ApiRequest &request, BackendContext &context)
{
    const QJsonObject body = request.body();
    const QString profileId = requiredText(body, QStringLiteral("profileId"));
    // Checked outside the run, so a bad body is refused before the database is used.
    const QVariantList fields = sourceFields(body);
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        requireProfile(db, accountId, profileId);
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const qint64 now = nextChangeTime(db, accountId);
        // Twelve values come before the literal version 1 and two after it: three ids, the nine of
        // sourceFields() and the time twice. A new field needs its column and its "?" at the
        // matching place.
        db.execute(QStringLiteral("INSERT INTO epg_sources (id, account_id, profile_id, name, url, user_agent, priority, enabled, "
                                  "origin_type, linked_playlist_backend_id, is_auto_managed, last_sync, version, created_at, updated_at)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"),
                   QVariantList{id, accountId, profileId} + fields + QVariantList{now, now});
        BackendLog::line(QStringLiteral("epg source created: %1").arg(id));
        // Read back from the table, so that the answer shows what was stored, including version 1,
        // which the client must send with its next push.
        return ApiAnswer{kCreated, sourceJson(liveSource(db, accountId, id))};
    });
}

// A push whose expected version is not the stored one gets the stored version and time back.
ApiAnswer updateSource(const ApiRequest &request, BackendContext &context)
{
    const QJsonObject body = request.body();
    const QJsonValue expected = body.value(QStringLiteral("expectedVersion"));
    // Required, unlike the optional fields: without it there would be nothing to compare, and a
    // push could overwrite a change the client has not seen.
    if (!expected.isDouble())
        throw ApiError::invalidFields({QStringLiteral("expectedVersion must be an integer")});
    const QVariantList fields = sourceFields(body);
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString id = request.pathPart(1);
        const BackendDatabase::Row current = liveSource(db, accountId, id);
        // With version 4 stored, a push that expects 3 gets 409 with currentVersion 4 and writes
        // nothing; one that expects 4 is applied and leaves 5. The check and the UPDATE share one
        // run, so the version compared is the one that gets replaced.
        if (current.at(11).toLongLong() != qint64(expected.toDouble())) {
            return ApiAnswer{kConflict, QJsonObject{{QStringLiteral("statusCode"), kConflict},
                                                    {QStringLiteral("message"), QStringLiteral("The EPG source changed on the server")},
                                                    {QStringLiteral("error"), QStringLiteral("Conflict")},
                                                    {QStringLiteral("code"), QStringLiteral("EPG_SOURCE_VERSION_CONFLICT")},
                                                    {QStringLiteral("currentVersion"), current.at(11).toLongLong()},
                                                    {QStringLiteral("updatedAt"), ClockText::iso(current.at(13).toLongLong())}}};
        }
        // Selects by id alone, because liveSource() above has already checked the account and that
        // the source is not deleted.
        db.execute(QStringLiteral("UPDATE epg_sources SET name = ?, url = ?, user_agent = ?, priority = ?, enabled = ?, origin_type = ?, "
                                  "linked_playlist_backend_id = ?, is_auto_managed = ?, last_sync = ?, version = version + 1, "
                                  "updated_at = ? WHERE id = ?"),
                   fields + QVariantList{nextChangeTime(db, accountId), id});
        return ApiAnswer{200, sourceJson(liveSource(db, accountId, id))};
    });
}

ApiAnswer deleteSource(const ApiRequest &request, BackendContext &context)
{
    context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString id = request.pathPart(1);
        // Called for its 404; a second delete of the same source therefore fails.
        liveSource(db, accountId, id);
        // The row stays, marked by deleted_at, so that syncSources() can report its id. updated_at
        // must move too, because the list of deletions is filtered by that column and not by
        // deleted_at.
        db.execute(QStringLiteral("UPDATE epg_sources SET deleted_at = ?, updated_at = ?, version = version + 1 WHERE id = ?"),
                   {ClockText::nowMs(), nextChangeTime(db, accountId), id});
        BackendLog::line(QStringLiteral("epg source deleted: %1").arg(id));
    });
    return ApiAnswer{200, QJsonObject{}};
}

// Without "since" every live source of the profile; with it the sources changed after it and the ids
// deleted after it. The cursor is the latest change of the account's sources.
ApiAnswer syncSources(const ApiRequest &request, BackendContext &context)
{
    const QString since = request.query("since");
    const QDateTime sinceTime = QDateTime::fromString(since, Qt::ISODateWithMs);
    // A missing "since" also fails to parse, which is why emptiness is tested first.
    if (!since.isEmpty() && !sinceTime.isValid())
        throw ApiError::badRequest(QStringLiteral("since must be an ISO-8601 date-time"), QStringLiteral("INVALID_CURSOR"));
    // -1 lies before every stored time, so the query below returns all live sources; it also marks
    // the full sync for the test of "after" further down.
    const qint64 after = since.isEmpty() ? -1 : sinceTime.toMSecsSinceEpoch();
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString profileId = request.pathPart(1);
        requireProfile(db, accountId, profileId);
        QJsonArray sources;
        // Filtering by profile is enough here, since requireProfile() has tied the profile to the
        // account. The live sources come in priority order, with the older first among equals.
        for (const BackendDatabase::Row &row :
             db.query(QStringLiteral("SELECT %1 FROM epg_sources WHERE profile_id = ? AND deleted_at IS NULL AND updated_at > ?"
                                     " ORDER BY priority, created_at")
                          .arg(kSourceColumns),
                      {profileId, after}))
            sources.append(sourceJson(row));
        QJsonArray deleted;
        // A client without a cursor has no earlier copy, so it is not told about deletions.
        if (after >= 0) {
            for (const BackendDatabase::Row &row :
                 db.query(QStringLiteral("SELECT id FROM epg_sources WHERE profile_id = ? AND deleted_at IS NOT NULL AND updated_at > ?"
                                         " ORDER BY updated_at"),
                          {profileId, after}))
                deleted.append(QJsonObject{{QStringLiteral("epgSourceId"), row.at(0).toString()}});
        }
        // Covers the whole account, the same set that nextChangeTime() looks at. With a cursor of
        // 5000, the next change in any profile gets at least 5001 and is found by "updated_at >
        // 5000". Narrowing just one of the two queries to a profile would break that link.
        const auto latest = db.queryOne(QStringLiteral("SELECT MAX(updated_at) FROM epg_sources WHERE account_id = ?"), {accountId});
        // An account without any source row gets the current time, but never a cursor earlier than
        // the one it sent.
        const qint64 cursor = latest && !latest->at(0).isNull() ? latest->at(0).toLongLong() : std::max<qint64>(after, ClockText::nowMs());
        return ApiAnswer{200, QJsonObject{{QStringLiteral("epgSources"), sources},
                                          {QStringLiteral("deleted"), deleted},
                                          {QStringLiteral("serverCursor"), ClockText::iso(cursor)}}};
    });
}

// One event per reload; an event sent twice (a retried request) is kept once.
ApiAnswer reportHealth(const ApiRequest &request, BackendContext &context)
{
    const QJsonObject body = request.body();
    const QString eventId = requiredText(body, QStringLiteral("eventId"));
    if (QUuid::fromString(eventId).isNull())
        throw ApiError::invalidFields({QStringLiteral("eventId must be a UUID")});
    // These three calls only check the fields and drop the result; the body is stored whole, as it
    // was sent.
    requiredText(body, QStringLiteral("outcome"));
    requiredText(body, QStringLiteral("trigger"));
    optionalInteger(body, QStringLiteral("sourceVersion"), 1);
    context.database.run([&](BackendDatabase::Session &db) {
        const QString sourceId = request.pathPart(1);
        // The source must still be live, so a report that arrives after its deletion gets 404.
        liveSource(db, request.accountId(), sourceId);
        // event_id is the primary key, so a repeated event hits IGNORE: the first copy and its
        // received_at stay, and the caller gets 202 again.
        db.execute(QStringLiteral("INSERT OR IGNORE INTO epg_health_events (event_id, source_id, body, received_at) VALUES (?, ?, ?, ?)"),
                   {eventId, sourceId, QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)), ClockText::nowMs()});
    });
    return ApiAnswer{kAccepted, QJsonObject{}};
}

// The whole lists of a profile (time offsets, reminders): each entry has a key; an upload keeps, per key,
// the entry with the later "updatedAt", and the answer is the profile's whole list after the upload.
struct ProfileList {
    // Value of the "kind" column, which keeps the lists apart within one table.
    QString kind;
    // Name of the array in the upload body; it also appears in the error messages.
    QString listKey;
    // The entry's key, or throws for an entry the list refuses.
    std::function<QString(const QJsonObject &entry)> keyOf;
};

qint64 updatedAtOf(const QJsonObject &entry)
{
    const QDateTime time = QDateTime::fromString(entry.value(QStringLiteral("updatedAt")).toString(), Qt::ISODateWithMs);
    // An entry with a missing or unreadable time counts as changed just now, so it replaces the
    // stored one unless that carries a time in the future.
    return time.isValid() ? time.toMSecsSinceEpoch() : ClockText::nowMs();
}

QJsonArray storedList(BackendDatabase::Session &db, const QString &kind, const QString &profileId)
{
    QJsonArray list;
    // Ordered by key, so the same content gives the same array whatever the order of the uploads.
    for (const BackendDatabase::Row &row :
         db.query(QStringLiteral("SELECT body FROM epg_profile_lists WHERE profile_id = ? AND kind = ? ORDER BY item_key"), {profileId, kind}))
        list.append(QJsonDocument::fromJson(row.at(0).toString().toUtf8()).object());
    return list;
}

ApiAnswer uploadList(const ApiRequest &request, BackendContext &context, const ProfileList &list)
{
    const QJsonObject body = request.body();
    const QString profileId = requiredText(body, QStringLiteral("profileId"));
    const QJsonValue items = body.value(list.listKey);
    if (!items.isArray())
        throw ApiError::invalidFields({list.listKey + QStringLiteral(" must be an array")});
    // All entries are checked and given their keys before the run starts, so one bad entry refuses
    // the whole upload and none of it is stored.
    std::vector<std::pair<QString, QJsonObject>> entries;
    for (const QJsonValue &item : items.toArray()) {
        if (!item.isObject())
            throw ApiError::invalidFields({list.listKey + QStringLiteral(" must hold objects")});
        entries.emplace_back(list.keyOf(item.toObject()), item.toObject());
    }
    return context.database.run([&](BackendDatabase::Session &db) {
        requireProfile(db, request.accountId(), profileId);
        for (const auto &[key, entry] : entries) {
            const qint64 updatedAt = updatedAtOf(entry);
            const auto stored = db.queryOne(QStringLiteral("SELECT updated_at FROM epg_profile_lists WHERE profile_id = ? AND kind = ? AND item_key = ?"),
                                            {profileId, list.kind, key});
            // With 2000 stored, an upload of 1999 is skipped, while 2000 and 2001 replace it: on
            // equal times the upload wins. A key that occurs twice in one upload passes the same
            // test, because the first entry is already stored when the second is looked up. Stored
            // entries that the upload does not mention stay.
            if (stored && stored->at(0).toLongLong() > updatedAt)
                continue;
            // The column holds the time used for the comparison, while the body keeps the entry as
            // sent, including an "updatedAt" that could not be read.
            db.execute(QStringLiteral("INSERT OR REPLACE INTO epg_profile_lists (profile_id, kind, item_key, updated_at, body) VALUES (?, ?, ?, ?, ?)"),
                       {profileId, list.kind, key, updatedAt, QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact))});
        }
        return ApiAnswer{200, storedList(db, list.kind, profileId)};
    });
}

ApiAnswer readList(const ApiRequest &request, BackendContext &context, const ProfileList &list)
{
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString profileId = request.pathPart(1);
        // Without this check any account could read the list of a profile whose id it knows, since
        // epg_profile_lists has no account column.
        requireProfile(db, request.accountId(), profileId);
        return ApiAnswer{200, storedList(db, list.kind, profileId)};
    });
}

QString offsetKey(const QJsonObject &entry)
{
    // The scope type ignores case but the scope key does not: "source" with "Guide1" gives
    // "SOURCE|Guide1", a different entry from "SOURCE|guide1".
    const QString scopeType = requiredText(entry, QStringLiteral("scopeType")).toUpper();
    if (scopeType != QLatin1String("SOURCE") && scopeType != QLatin1String("CHANNEL"))
        throw ApiError::invalidFields({QStringLiteral("scopeType must be SOURCE or CHANNEL")});
    // Only checked, not part of the key: a new offset for the same scope replaces the old one.
    optionalInteger(entry, QStringLiteral("offsetMinutes"), 0);
    return scopeType + QLatin1Char('|') + requiredText(entry, QStringLiteral("scopeKey"));
}

QString reminderKey(const QJsonObject &entry)
{
    static const QStringList statuses{QStringLiteral("scheduled"), QStringLiteral("triggered"), QStringLiteral("dismissed"),
                                      QStringLiteral("cancelled")};
    static const QStringList actions{QStringLiteral("watch"), QStringLiteral("later"), QStringLiteral("ignore")};
    requiredText(entry, QStringLiteral("title"));
    // Compared with case, unlike the scope type of an offset.
    if (!statuses.contains(requiredText(entry, QStringLiteral("status"))) || !actions.contains(requiredText(entry, QStringLiteral("action"))))
        throw ApiError::invalidFields({QStringLiteral("status or action is not supported")});
    // QDateTime reports unreadable text as invalid instead of throwing, hence the explicit check
    // below.
    const QDateTime start = QDateTime::fromString(requiredText(entry, QStringLiteral("programStart")), Qt::ISODateWithMs);
    if (!start.isValid() || !QDateTime::fromString(requiredText(entry, QStringLiteral("remindAt")), Qt::ISODateWithMs).isValid())
        throw ApiError::invalidFields({QStringLiteral("programStart and remindAt must be ISO-8601 date-times")});
    // Channel and start time identify a reminder: channel "c1" and a start at 1970-01-01T00:01:00Z
    // give "c1|60". Title, status and action are left out, so a dismissed reminder replaces the
    // scheduled one instead of standing beside it. The start is turned into seconds, so two
    // spellings of the same moment in different time zones give the same key.
    return requiredText(entry, QStringLiteral("channelKey")) + QLatin1Char('|') + QString::number(start.toSecsSinceEpoch());
}

} // namespace

void EpgFamily::createSchema(BackendDatabase::Session &db)
{
    // A source is live while deleted_at is NULL. The change times are integers in milliseconds,
    // whereas last_sync is kept as the text the client sent.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS epg_sources ("
                              " id TEXT PRIMARY KEY,"
                              " account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
                              " profile_id TEXT NOT NULL,"
                              " name TEXT NOT NULL,"
                              " url TEXT NOT NULL,"
                              " user_agent TEXT,"
                              " priority INTEGER NOT NULL DEFAULT 0,"
                              " enabled INTEGER NOT NULL DEFAULT 1,"
                              " origin_type TEXT NOT NULL DEFAULT 'manual',"
                              " linked_playlist_backend_id TEXT,"
                              " is_auto_managed INTEGER NOT NULL DEFAULT 0,"
                              " last_sync TEXT,"
                              " version INTEGER NOT NULL DEFAULT 1,"
                              " created_at INTEGER NOT NULL,"
                              " updated_at INTEGER NOT NULL,"
                              " deleted_at INTEGER)"));
    // Matches the two sync queries, which fix the profile and ask for a range of updated_at.
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS epg_sources_profile ON epg_sources (profile_id, updated_at)"));
    // The cascade acts when a source row is really removed, for instance along with its account.
    // deleteSource() only marks the row, so the events of a deleted source remain.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS epg_health_events ("
                              " event_id TEXT PRIMARY KEY,"
                              " source_id TEXT NOT NULL REFERENCES epg_sources(id) ON DELETE CASCADE,"
                              " body TEXT NOT NULL,"
                              " received_at INTEGER NOT NULL)"));
    // INSERT OR REPLACE in uploadList() depends on this primary key to find the row it replaces.
    // With the kind in it, an offset and a reminder with equal item keys do not collide.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS epg_profile_lists ("
                              " profile_id TEXT NOT NULL,"
                              " kind TEXT NOT NULL,"
                              " item_key TEXT NOT NULL,"
                              " updated_at INTEGER NOT NULL,"
                              " body TEXT NOT NULL,"
                              " PRIMARY KEY (profile_id, kind, item_key))"));
}

void EpgFamily::install(ApiRouter &router, BackendContext &context)
{
    // Captured as a pointer by every handler, so the context must live as long as the router can
    // call them.
    BackendContext *ctx = &context;
    router.post(QStringLiteral("/epg-sources"), Access::account, [ctx](const ApiRequest &r) { return createSource(r, *ctx); });
    router.put(QStringLiteral("/epg-sources/([^/]+)"), Access::account, [ctx](const ApiRequest &r) { return updateSource(r, *ctx); });
    router.remove(QStringLiteral("/epg-sources/([^/]+)"), Access::account, [ctx](const ApiRequest &r) { return deleteSource(r, *ctx); });
    router.get(QStringLiteral("/epg-sources/([^/]+)/sync"), Access::account, [ctx](const ApiRequest &r) { return syncSources(r, *ctx); });
    router.post(QStringLiteral("/epg-sources/([^/]+)/health"), Access::account, [ctx](const ApiRequest &r) { return reportHealth(r, *ctx); });

    // Static because the handlers below use both lists without capturing them, long after
    // install() has returned.
    static const ProfileList offsets{QStringLiteral("offset"), QStringLiteral("offsets"), offsetKey};
    static const ProfileList reminders{QStringLiteral("reminder"), QStringLiteral("reminders"), reminderKey};
    // An upload names its profile in the body, while the read route takes it from the path.
    router.post(QStringLiteral("/epg-offsets/sync"), Access::account, [ctx](const ApiRequest &r) { return uploadList(r, *ctx, offsets); });
    router.get(QStringLiteral("/epg-offsets/([^/]+)"), Access::account, [ctx](const ApiRequest &r) { return readList(r, *ctx, offsets); });
    router.post(QStringLiteral("/epg-reminders/sync"), Access::account, [ctx](const ApiRequest &r) { return uploadList(r, *ctx, reminders); });
    router.get(QStringLiteral("/epg-reminders/([^/]+)"), Access::account, [ctx](const ApiRequest &r) { return readList(r, *ctx, reminders); });
}
