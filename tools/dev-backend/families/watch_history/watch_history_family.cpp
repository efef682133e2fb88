/*
 * Stores, removes and syncs the history entries of a profile, with a removal kept as a row whose
 * deleted_at is set. Handlers check the request's fields first, then work inside one database.run
 * call, where AccountProfiles::requireOwned comes before any access to the history. Single and
 * batch pushes meet in write, which stamps the change time that syncEntries later pages by. The
 * column list kColumns ties the SQL to the code that reads rows by index, and versions go on
 * counting through removals and returns.
 */
#include "families/watch_history/watch_history_family.h"

#include "server/account_profiles.h"
#include "server/change_cursor.h"
#include "server/change_feed.h"
#include "server/field_rules.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// Handed to the change helpers, while the SQL in this file spells the name out; both have to
// change together.
const QString kTable = QStringLiteral("watch_history");
constexpr int kMaxPageSize = 500;
constexpr int kMaxBatch = 200;
// The order is a contract: entryJson reads these columns as 0 to 11, write binds its values in the
// same order, and syncEntries takes 10, 0 and 1 for the page cursor. A column put in the middle
// shifts all of them.
const QString kColumns = QStringLiteral("item_type, item_id, item_name, position, duration, image_url, playlist_id, is_watched, "
                                        "version, last_played_at, updated_at, aliases");

// Keeps "not known" apart from zero or empty: a NULL duration becomes JSON null, a stored 0 stays
// 0. The integer flag decides whether the value leaves as a number or as text.
QJsonValue orNull(const QVariant &value, bool integer = false)
{
    if (value.isNull())
        return QJsonValue(QJsonValue::Null);
    return integer ? QJsonValue(value.toLongLong()) : QJsonValue(value.toString());
}

QJsonObject entryJson(const BackendDatabase::Row &row)
{
    return {{QStringLiteral("itemType"), row.at(0).toString()},
            {QStringLiteral("itemId"), row.at(1).toString()},
            {QStringLiteral("itemName"), row.at(2).toString()},
            {QStringLiteral("position"), row.at(3).toLongLong()},
            {QStringLiteral("duration"), orNull(row.at(4), true)},
            {QStringLiteral("imageUrl"), orNull(row.at(5))},
            {QStringLiteral("playlistId"), orNull(row.at(6), true)},
            {QStringLiteral("isWatched"), row.at(7).toBool()},
            {QStringLiteral("version"), row.at(8).toLongLong()},
            {QStringLiteral("lastPlayedAt"), row.at(9).toString()},
            {QStringLiteral("updatedAt"), row.at(10).toString()},
            {QStringLiteral("aliases"), FieldRules::aliasesOf(row.at(11))}};
}

// Accepts any letter case and outer spaces, so " movie " becomes "MOVIE", the spelling that is
// stored and looked up. A value that is not a string reads as empty and is refused; key serves
// only to name the field in the message.
QString itemTypeOf(const QJsonValue &value, const QString &key)
{
    const QString type = value.toString().trimmed().toUpper();
    if (type != u"MOVIE" && type != u"EPISODE" && type != u"SERIES" && type != u"CHANNEL")
        throw ApiError::invalidFields({key + QStringLiteral(" must be one of MOVIE, EPISODE, SERIES, CHANNEL")});
    return type;
}

// The id is trimmed before it is stored, so the same id sent with and without outer spaces finds
// the same entry.
QString itemIdOf(const QJsonValue &value)
{
    if (!value.isString() || value.toString().trimmed().isEmpty())
        throw ApiError::invalidFields({QStringLiteral("itemId must be a non-empty string")});
    return FieldRules::bounded(QStringLiteral("itemId"), value.toString().trimmed());
}

// A missing field and an explicit null both give a null variant, while an empty string stays an
// empty string. Other types are refused rather than converted.
QVariant textOf(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isNull() || value.isUndefined())
        return QVariant();
    if (!value.isString())
        throw ApiError::invalidFields({key + QStringLiteral(" must be a string")});
    return FieldRules::bounded(key, value.toString());
}

// Missing or null counts as false. As a push replaces the whole state, leaving out "isWatched"
// marks a watched entry as unwatched. A number such as 1 is refused.
bool boolOf(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isNull() || value.isUndefined())
        return false;
    if (!value.isBool())
        throw ApiError::invalidFields({key + QStringLiteral(" must be a boolean")});
    return value.toBool();
}

// The checked fields of a pushed entry, in the order of kColumns up to "is_watched", and its aliases.
struct Entry {
    QString itemType;
    QString itemId;
    // Six values from item_name to is_watched; type and id are kept apart because they also serve
    // as the lookup key.
    QVariantList fields;
    QString aliases;
};

// Throws at the first field that breaks a rule, so an Entry that exists has passed all the checks.
// An empty object fails at once on its item type.
Entry entryOf(const QJsonObject &body)
{
    Entry entry{itemTypeOf(body.value(QStringLiteral("itemType")), QStringLiteral("itemType")), itemIdOf(body.value(QStringLiteral("itemId"))), {}, {}};
    const QVariant name = textOf(body, QStringLiteral("itemName"));
    // The sequence has to match kColumns from item_name on, because write appends the list as it
    // is. The columns of duration and playlistId may hold NULL; that of position may not.
    entry.fields = {name.isNull() ? QString() : name.toString(),
                    FieldRules::nonNegativeInteger(body, QStringLiteral("position"), true),
                    FieldRules::nonNegativeInteger(body, QStringLiteral("duration"), false),
                    textOf(body, QStringLiteral("imageUrl")),
                    FieldRules::nonNegativeInteger(body, QStringLiteral("playlistId"), false),
                    boolOf(body, QStringLiteral("isWatched"))};
    entry.aliases = FieldRules::aliasesText(body, QStringLiteral("aliases"));
    return entry;
}

// Finds removed entries too, so a caller has to look at column 1, deleted_at, before treating the
// row as live. No value means that the profile never had this entry. Column 0 is the version and
// column 2 the aliases.
std::optional<BackendDatabase::Row> storedRow(BackendDatabase::Session &db, const QString &profileId, const QString &type, const QString &id)
{
    return db.queryOne(QStringLiteral("SELECT version, deleted_at, aliases FROM watch_history WHERE profile_id = ? AND item_type = ? AND item_id = ?"),
                       {profileId, type, id});
}

// Stores the entry as its newest state: a new version, played and changed now. A live entry keeps the
// aliases other devices gave it beside the pushed ones.
void write(BackendDatabase::Session &db, const QString &accountId, const QString &profileId, const Entry &entry, qint64 version)
{
    // One time serves as both last_played_at and updated_at. It comes from ChangeCursor because
    // updated_at is what the sync orders and pages by.
    const QString now = ChangeCursor::nextChangeTime(db, kTable, accountId);
    const std::optional<BackendDatabase::Row> stored = storedRow(db, profileId, entry.itemType, entry.itemId);
    // The aliases of a removed entry are not carried over: when it comes back, it has only the
    // pushed ones.
    const bool live = stored && stored->at(1).isNull();
    QVariantList params{accountId, profileId, entry.itemType, entry.itemId};
    // Appending the list adds its values one by one: 4 keys, 6 fields, the version, 2 times and
    // the aliases make 14 values for the 14 placeholders.
    params << entry.fields << version << now << now << FieldRules::joinedAliases(live ? stored->at(2) : QVariant(), entry.aliases);
    // The primary key makes this replace the old row as a whole, and the literal NULL for
    // deleted_at brings a removed entry back. A column left out of the statement would fall back
    // to its default with each push.
    db.execute(QStringLiteral("INSERT OR REPLACE INTO watch_history (account_id, profile_id, %1, deleted_at) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)")
                   .arg(kColumns),
               params);
}

// Dereferences the result without a check, so call it only for an entry that is sure to exist, as
// pushEntry does right after write.
BackendDatabase::Row rowOf(BackendDatabase::Session &db, const QString &profileId, const QString &type, const QString &id)
{
    return *db.queryOne(QStringLiteral("SELECT %1 FROM watch_history WHERE profile_id = ? AND item_type = ? AND item_id = ?").arg(kColumns),
                        {profileId, type, id});
}

ApiAnswer pushEntry(const ApiRequest &request, BackendContext &context)
{
    const QJsonObject body = request.body();
    const Entry entry = entryOf(body);
    // Stays null when the client names no version, which switches the conflict check off.
    const QVariant expected = FieldRules::nonNegativeInteger(body, QStringLiteral("expectedVersion"), false);
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString profileId = AccountProfiles::requireOwned(db, accountId, request.requiredText(QStringLiteral("profileId")));
        const std::optional<BackendDatabase::Row> stored = storedRow(db, profileId, entry.itemType, entry.itemId);
        const qint64 current = stored ? stored->at(0).toLongLong() : 0;
        const bool live = stored && stored->at(1).isNull();
        // With version 5 stored and live, an expected 4 gets 409 with currentVersion 5, and an
        // expected 5 is written as 6. A removed entry skips the check: stored as 3, it returns as
        // 4 whatever was expected. A new entry starts at 1.
        if (live && !expected.isNull() && expected.toLongLong() != current)
            return ApiAnswer{409, QJsonObject{{QStringLiteral("statusCode"), 409},
                                              {QStringLiteral("message"), QStringLiteral("History entry was changed meanwhile")},
                                              {QStringLiteral("error"), QStringLiteral("Conflict")},
                                              {QStringLiteral("currentVersion"), current}}};
        write(db, accountId, profileId, entry, current + 1);
        return ApiAnswer{200, entryJson(rowOf(db, profileId, entry.itemType, entry.itemId))};
    });
}

ApiAnswer pushBatch(const ApiRequest &request, BackendContext &context)
{
    const QJsonObject body = request.body();
    // A missing "inserts", or one that is not an array, reads as empty and ends in "inserted": 0.
    const QJsonArray inserts = body.value(QStringLiteral("inserts")).toArray();
    if (inserts.size() > kMaxBatch)
        throw ApiError::invalidFields({QStringLiteral("inserts must contain no more than %1 elements").arg(kMaxBatch)});
    // Every entry is checked before the database is touched, so one bad entry refuses the batch
    // with nothing written.
    std::vector<Entry> entries;
    for (const QJsonValue &value : inserts)
        entries.push_back(entryOf(value.toObject()));
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString profileId = AccountProfiles::requireOwned(db, accountId, request.pathPart(1));
        // A live entry keeps the state it has; a removed one comes back as a newer version of it.
        int added = 0;
        for (const Entry &entry : entries) {
            // Looked up afresh for each entry, so when a batch names the same item twice, the
            // second finds the first one live and is skipped. Of three entries, one live, one
            // removed at version 4 and one unknown, two are counted: the removed one becomes 5,
            // the unknown one 1.
            const std::optional<BackendDatabase::Row> stored = storedRow(db, profileId, entry.itemType, entry.itemId);
            if (stored && stored->at(1).isNull())
                continue;
            write(db, accountId, profileId, entry, stored ? stored->at(0).toLongLong() + 1 : 1);
            ++added;
        }
        return ApiAnswer{200, QJsonObject{{QStringLiteral("inserted"), added}}};
    });
}

ApiAnswer removeEntry(const ApiRequest &request, BackendContext &context)
{
    // The path carries only the profile and the item id, and an id is unique only within its type,
    // so the type has to come as a query parameter.
    const QString type = itemTypeOf(QJsonValue(request.query("itemType")), QStringLiteral("itemType"));
    const QString itemId = request.pathPart(2);
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString profileId = AccountProfiles::requireOwned(db, accountId, request.pathPart(1));
        const std::optional<BackendDatabase::Row> stored = storedRow(db, profileId, type, itemId);
        // Removing an entry a second time gives 404 as well, and leaves the time of the first
        // removal in place.
        if (!stored || !stored->at(1).isNull())
            throw ApiError::notFound(QStringLiteral("History entry not found"));
        const QString now = ChangeCursor::nextChangeTime(db, kTable, accountId);
        // updated_at moves together with deleted_at, so the removal counts as a change for the
        // sync. The version rises too, which lets a later return continue from it.
        db.execute(QStringLiteral("UPDATE watch_history SET deleted_at = ?, updated_at = ?, version = version + 1 "
                                  "WHERE profile_id = ? AND item_type = ? AND item_id = ?"),
                   {now, now, profileId, type, itemId});
        return ApiAnswer{200, QJsonObject{}};
    });
}

// Live entries changed after "since" (all of them without it), oldest change first, and on the first
// page the removals after it; the server cursor is the latest change the profile has.
ApiAnswer syncEntries(const ApiRequest &request, BackendContext &context)
{
    const QString since = ChangeCursor::sinceOf(request.query("since"));
    const QString pageCursor = request.query("cursor");
    // Text that is no number reads as 0 and becomes 1, and 1000 becomes 500, so the feed is never
    // asked for an empty page.
    const int limit = std::clamp(request.query("limit").toInt(), 1, kMaxPageSize);
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString profileId = AccountProfiles::requireOwned(db, accountId, request.pathPart(1));
        // A removed entry needs only its key and name, so those rows have three columns, read
        // below as 0 to 2, and do not fit entryJson.
        const ChangeFeedPage page = readChangeFeed(db, {.table = kTable,
                                                         .liveColumns = kColumns,
                                                         .removedColumns = QStringLiteral("item_type, item_id, item_name"),
                                                         .profileId = profileId,
                                                         .since = since,
                                                         .pageCursor = pageCursor,
                                                         .limit = limit});
        const bool hasMore = page.hasMore;
        QJsonArray history;
        for (const BackendDatabase::Row &row : page.live)
            history.append(entryJson(row));
        QJsonArray deleted;
        for (const BackendDatabase::Row &row : page.removed)
            deleted.append(QJsonObject{{QStringLiteral("itemType"), row.at(0).toString()},
                                       {QStringLiteral("itemId"), row.at(1).toString()},
                                       {QStringLiteral("itemName"), row.at(2).toString()}});
        const QString cursor = ChangeCursor::serverCursor(db, kTable, profileId, since);
        QJsonObject answer{{QStringLiteral("history"), history},
                           {QStringLiteral("deleted"), deleted},
                           {QStringLiteral("serverCursor"), cursor},
                           {QStringLiteral("hasMore"), hasMore}};
        if (hasMore) {
            // Relies on hasMore implying at least one live row, since back() on an empty list is
            // undefined. The next page starts from the last row's updated_at, type and id; type
            // and id together name exactly one entry of the profile.
            const BackendDatabase::Row &last = page.live.back();
            answer.insert(QStringLiteral("nextCursor"),
                          ChangeCursor::pageCursor(last.at(10).toString(), last.at(0).toString(), last.at(1).toString()));
        }
        return ApiAnswer{200, answer};
    });
}

} // namespace

void WatchHistoryFamily::createSchema(BackendDatabase::Session &db)
{
    // The key has the profile but not the account, so lookups go by profile id alone and depend on
    // the ownership check made before them. A NULL deleted_at means live.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS watch_history (account_id TEXT NOT NULL, profile_id TEXT NOT NULL, "
                              "item_type TEXT NOT NULL, item_id TEXT NOT NULL, item_name TEXT NOT NULL DEFAULT '', "
                              "position INTEGER NOT NULL, duration INTEGER, image_url TEXT, playlist_id INTEGER, "
                              "is_watched INTEGER NOT NULL DEFAULT 0, version INTEGER NOT NULL DEFAULT 1, "
                              "last_played_at TEXT NOT NULL, updated_at TEXT NOT NULL, deleted_at TEXT, "
                              "PRIMARY KEY (profile_id, item_type, item_id))"));
    // Fits the sync, which reads one profile's changes by time.
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS watch_history_changes ON watch_history (profile_id, updated_at)"));
    // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so the column is ensured
    // separately for data files that lack it.
    db.ensureColumn(kTable, QStringLiteral("aliases"), QStringLiteral("TEXT"));
}

void WatchHistoryFamily::install(ApiRouter &router, BackendContext &context)
{
    // The handlers keep this pointer, so the context has to outlive every request they serve.
    BackendContext *ctx = &context;
    router.post(QStringLiteral("/history"), Access::account, [ctx](const ApiRequest &r) { return pushEntry(r, *ctx); });
    router.get(QStringLiteral("/history/([^/]+)/sync"), Access::account, [ctx](const ApiRequest &r) { return syncEntries(r, *ctx); });
    router.post(QStringLiteral("/history/([^/]+)/batch"), Access::account, [ctx](const ApiRequest &r) { return pushBatch(r, *ctx); });
    // The last group accepts slashes, so an item id may contain them.
    router.remove(QStringLiteral("/history/([^/]+)/(.+)"), Access::account, [ctx](const ApiRequest &r) { return removeEntry(r, *ctx); });
}
