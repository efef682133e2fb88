/*
 * Stores favourites as versioned rows that are marked deleted instead of being dropped, and serves
 * single pushes, batches, removals and a paged sync. Input is turned into checked values first;
 * the handlers then look up the stored row, decide by its version and deletion mark, and go
 * through write() or tombstone(). Those two are the places that change a row: both stamp it with a
 * change time from ChangeCursor, and the version goes up with each change. The sync reads the same
 * stamps back through readChangeFeed, so a change made without a new stamp would stay unseen by
 * other devices.
 */
#include "families/favorites/favorites_family.h"

#include "server/account_profiles.h"
#include "server/change_cursor.h"
#include "server/change_feed.h"
#include "server/field_rules.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// Handed to the shared cursor and feed helpers, while the SQL in this file spells the table name
// out; a rename has to touch both.
const QString kTable = QStringLiteral("favorites");
constexpr int kMaxPageSize = 500;
constexpr int kMaxBatch = 200;
// Favourite ids are stable ids: a prefix and a title, address or id, as the player bounds them.
constexpr qsizetype kMaxItemIdLength = 2048;
constexpr qsizetype kMaxNameLength = 500;
// The order matters beyond the SQL: entryJson reads these columns as 0 to 7, write() binds its
// values in the same order, and syncEntries takes 6, 1 and 2 for the page cursor.
const QString kColumns = QStringLiteral("profile_id, item_type, item_id, item_name, image_url, version, updated_at, created_at");

QJsonObject entryJson(const BackendDatabase::Row &row)
{
    return {{QStringLiteral("profileId"), row.at(0).toString()},
            {QStringLiteral("itemType"), row.at(1).toString()},
            {QStringLiteral("itemId"), row.at(2).toString()},
            {QStringLiteral("itemName"), row.at(3).toString()},
            {QStringLiteral("imageUrl"), row.at(4).isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(row.at(4).toString())},
            {QStringLiteral("version"), row.at(5).toLongLong()},
            {QStringLiteral("updatedAt"), row.at(6).toString()},
            {QStringLiteral("createdAt"), row.at(7).toString()}};
}

QString itemTypeOf(const QJsonValue &value)
{
    // The type is part of the primary key, so it is brought to one spelling before any lookup: "
    // movie " becomes MOVIE. A value that is not a string reads as empty text and is refused with
    // the others.
    const QString type = value.toString().trimmed().toUpper();
    if (type != u"CHANNEL" && type != u"MOVIE" && type != u"SERIES")
        throw ApiError::invalidFields({QStringLiteral("itemType must be one of CHANNEL, MOVIE, SERIES")});
    return type;
}

QString itemIdOf(const QJsonValue &value)
{
    // Only the blank check trims. The id is passed on with its outer spaces, because it is matched
    // exactly against the stored key.
    if (!value.isString() || value.toString().trimmed().isEmpty())
        throw ApiError::invalidFields({QStringLiteral("itemId must be a non-empty string")});
    return FieldRules::bounded(QStringLiteral("itemId"), value.toString(), kMaxItemIdLength);
}

// A favourite as a client sends it, already checked. imageUrl is a QVariant so that "no image" can
// stay null and be stored as NULL, which entryJson answers as JSON null.
struct Entry {
    QString itemType;
    QString itemId;
    QString itemName;
    QVariant imageUrl;
};

Entry entryOf(const QJsonObject &body)
{
    Entry entry{itemTypeOf(body.value(QStringLiteral("itemType"))), itemIdOf(body.value(QStringLiteral("itemId"))), {}, {}};
    const QJsonValue name = body.value(QStringLiteral("itemName"));
    // A missing or null name becomes empty text, but a number or an object is refused instead of
    // being silently blanked.
    if (!name.isString() && !name.isUndefined() && !name.isNull())
        throw ApiError::invalidFields({QStringLiteral("itemName must be a string")});
    entry.itemName = FieldRules::bounded(QStringLiteral("itemName"), name.toString(), kMaxNameLength);
    const QJsonValue image = body.value(QStringLiteral("imageUrl"));
    // Unlike the name, an image that is not a string or is blank is dropped without a refusal;
    // only text with content goes through the address check.
    if (image.isString() && !image.toString().trimmed().isEmpty())
        entry.imageUrl = FieldRules::checkedAddress(QStringLiteral("imageUrl"), image.toString());
    return entry;
}

// Version and whether the entry is live, when the profile ever had it.
std::optional<BackendDatabase::Row> storedRow(BackendDatabase::Session &db, const QString &profileId, const QString &type, const QString &id)
{
    // There is no filter on deleted_at, so tombstones come back as well. Callers need them to
    // continue the version count and must test column 1 themselves before treating the entry as
    // present.
    return db.queryOne(QStringLiteral("SELECT version, deleted_at FROM favorites WHERE profile_id = ? AND item_type = ? AND item_id = ?"),
                       {profileId, type, id});
}

// Adds, changes or revives an entry; the caller has worked out the version, normally the stored
// one plus 1. Replacing the row also sets deleted_at to NULL, which is what brings a removed
// favourite back.
void write(BackendDatabase::Session &db, const QString &accountId, const QString &profileId, const Entry &entry, qint64 version)
{
    const QString now = ChangeCursor::nextChangeTime(db, kTable, accountId);
    // This must be read before the replacement below, which discards the old row. A live entry
    // keeps its creation time; after a removal the query finds nothing, so a favourite added again
    // counts as created now.
    const auto created = db.queryOne(
        QStringLiteral("SELECT created_at FROM favorites WHERE profile_id = ? AND item_type = ? AND item_id = ? AND deleted_at IS NULL"),
        {profileId, entry.itemType, entry.itemId});
    db.execute(QStringLiteral("INSERT OR REPLACE INTO favorites (account_id, %1, deleted_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)").arg(kColumns),
               {accountId, profileId, entry.itemType, entry.itemId, entry.itemName, entry.imageUrl, version, now,
                created ? created->at(0).toString() : now});
}

// Keeps the row and raises its version and updated_at, so the removal shows up as a change of its
// own. It does not look whether the entry is live: called on a tombstone it would raise the
// version again and announce the removal anew, so both callers check first.
void tombstone(BackendDatabase::Session &db, const QString &accountId, const QString &profileId, const QString &type, const QString &id)
{
    const QString now = ChangeCursor::nextChangeTime(db, kTable, accountId);
    db.execute(QStringLiteral("UPDATE favorites SET deleted_at = ?, updated_at = ?, version = version + 1 "
                              "WHERE profile_id = ? AND item_type = ? AND item_id = ?"),
               {now, now, profileId, type, id});
}

BackendDatabase::Row rowOf(BackendDatabase::Session &db, const QString &profileId, const QString &type, const QString &id)
{
    // The result is dereferenced unchecked, so the row has to exist; pushEntry calls this right
    // after write() in the same session.
    return *db.queryOne(QStringLiteral("SELECT %1 FROM favorites WHERE profile_id = ? AND item_type = ? AND item_id = ?").arg(kColumns),
                        {profileId, type, id});
}

ApiAnswer pushEntry(const ApiRequest &request, BackendContext &context)
{
    const QJsonObject body = request.body();
    const Entry entry = entryOf(body);
    // A push that leaves expectedVersion out carries null here and skips the version guard below.
    const QVariant expected = FieldRules::nonNegativeInteger(body, QStringLiteral("expectedVersion"), false);
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString profileId = AccountProfiles::requireOwned(db, accountId, request.requiredText(QStringLiteral("profileId")));
        const std::optional<BackendDatabase::Row> stored = storedRow(db, profileId, entry.itemType, entry.itemId);
        const qint64 current = stored ? stored->at(0).toLongLong() : 0;
        const bool live = stored && stored->at(1).isNull();
        // The guard applies to live entries only. With version 4 stored, expecting 3 answers 409
        // with currentVersion 4, while expecting 4 writes version 5. If the entry was removed at
        // version 5, a push expecting 4 is still accepted and revives it as version 6; an entry
        // never seen starts from 0 and becomes version 1.
        if (live && !expected.isNull() && expected.toLongLong() != current)
            return ApiAnswer{409, QJsonObject{{QStringLiteral("statusCode"), 409},
                                              {QStringLiteral("message"), QStringLiteral("Favorite was changed meanwhile")},
                                              {QStringLiteral("error"), QStringLiteral("Conflict")},
                                              {QStringLiteral("currentVersion"), current}}};
        write(db, accountId, profileId, entry, current + 1);
        return ApiAnswer{200, entryJson(rowOf(db, profileId, entry.itemType, entry.itemId))};
    });
}

QJsonArray boundedList(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    // A missing key means an empty list, so a batch may carry inserts or deletes alone. An
    // explicit null is not an array and is refused.
    if (!value.isUndefined() && !value.isArray())
        throw ApiError::invalidFields({key + QStringLiteral(" must be an array")});
    const QJsonArray list = value.toArray();
    if (list.size() > kMaxBatch)
        throw ApiError::invalidFields({key + QStringLiteral(" must contain no more than %1 elements").arg(kMaxBatch)});
    return list;
}

ApiAnswer pushBatch(const ApiRequest &request, BackendContext &context)
{
    const QJsonObject body = request.body();
    // Both lists are converted in full before the database is touched, so one bad element refuses
    // the batch with nothing written. An element that is not an object turns into an empty one and
    // fails on its itemType.
    std::vector<Entry> inserts;
    for (const QJsonValue &value : boundedList(body, QStringLiteral("inserts")))
        inserts.push_back(entryOf(value.toObject()));
    std::vector<std::pair<QString, QString>> deletes;
    for (const QJsonValue &value : boundedList(body, QStringLiteral("deletes")))
        deletes.emplace_back(itemTypeOf(value.toObject().value(QStringLiteral("itemType"))), itemIdOf(value.toObject().value(QStringLiteral("itemId"))));
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString profileId = AccountProfiles::requireOwned(db, accountId, request.pathPart(1));
        int added = 0;
        for (const Entry &entry : inserts) {
            const std::optional<BackendDatabase::Row> stored = storedRow(db, profileId, entry.itemType, entry.itemId);
            // A live entry is left exactly as it is: a batch never updates the name or image of a
            // favourite that is there. This also covers duplicates, since the second copy in the
            // list finds the first already live and is not counted.
            if (stored && stored->at(1).isNull())
                continue;
            write(db, accountId, profileId, entry, stored ? stored->at(0).toLongLong() + 1 : 1);
            ++added;
        }
        int removed = 0;
        // Deletes run after the inserts and see their effect. An item named in both lists ends up
        // removed: from a tombstone at version 3 the insert makes version 4 and the delete version
        // 5, and the answer counts one of each. Items that are absent or already removed are
        // skipped without an error, unlike in removeEntry.
        for (const auto &[type, id] : deletes) {
            const std::optional<BackendDatabase::Row> stored = storedRow(db, profileId, type, id);
            if (!stored || !stored->at(1).isNull())
                continue;
            tombstone(db, accountId, profileId, type, id);
            ++removed;
        }
        return ApiAnswer{200, QJsonObject{{QStringLiteral("inserted"), added}, {QStringLiteral("deleted"), removed}}};
    });
}

ApiAnswer removeEntry(const ApiRequest &request, BackendContext &context)
{
    // The type comes from the query because the path holds only profile and id; it goes through
    // the same normalising as a push, so "movie" finds the row stored as MOVIE.
    const QString type = itemTypeOf(QJsonValue(request.query("itemType")));
    const QString itemId = request.pathPart(2);
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString profileId = AccountProfiles::requireOwned(db, accountId, request.pathPart(1));
        const std::optional<BackendDatabase::Row> stored = storedRow(db, profileId, type, itemId);
        // An entry that never existed and one already removed answer alike, and a repeated removal
        // leaves the version and the change time alone.
        if (!stored || !stored->at(1).isNull())
            throw ApiError::notFound(QStringLiteral("Favorite not found"));
        tombstone(db, accountId, profileId, type, itemId);
        return ApiAnswer{200, QJsonObject{}};
    });
}

// Live entries changed after "since" (all of them without it), oldest change first, and on the first
// page the removals after it; the server cursor is the latest change the profile has.
ApiAnswer syncEntries(const ApiRequest &request, BackendContext &context)
{
    const QString since = ChangeCursor::sinceOf(request.query("since"));
    const QString pageCursor = request.query("cursor");
    // Text that is not a number reads as 0 and is raised to 1; 900 is cut to 500.
    const int limit = std::clamp(request.query("limit").toInt(), 1, kMaxPageSize);
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString accountId = request.accountId();
        const QString profileId = AccountProfiles::requireOwned(db, accountId, request.pathPart(1));
        // liveColumns has to stay kColumns, since entryJson and the page cursor below depend on
        // its order; removedColumns is read separately as type 0 and id 1.
        const ChangeFeedPage page = readChangeFeed(db, {.table = kTable,
                                                         .liveColumns = kColumns,
                                                         .removedColumns = QStringLiteral("item_type, item_id"),
                                                         .profileId = profileId,
                                                         .since = since,
                                                         .pageCursor = pageCursor,
                                                         .limit = limit});
        const bool hasMore = page.hasMore;
        QJsonArray favorites;
        for (const BackendDatabase::Row &row : page.live)
            favorites.append(entryJson(row));
        QJsonArray deleted;
        for (const BackendDatabase::Row &row : page.removed)
            deleted.append(QJsonObject{{QStringLiteral("itemType"), row.at(0).toString()}, {QStringLiteral("itemId"), row.at(1).toString()}});
        const QString cursor = ChangeCursor::serverCursor(db, kTable, profileId, since);
        QJsonObject answer{{QStringLiteral("favorites"), favorites},
                           {QStringLiteral("deleted"), deleted},
                           {QStringLiteral("serverCursor"), cursor},
                           {QStringLiteral("hasMore"), hasMore}};
        // nextCursor is sent only when more entries follow, so its absence ends the paging. back()
        // needs a non-empty page, which hasMore has to guarantee.
        if (hasMore) {
            const BackendDatabase::Row &last = page.live.back();
            // The change time alone may not single out an entry, so type and id are added;
            // together they are unique within a profile and mark the exact place where the next
            // page goes on.
            answer.insert(QStringLiteral("nextCursor"),
                          ChangeCursor::pageCursor(last.at(6).toString(), last.at(1).toString(), last.at(2).toString()));
        }
        return ApiAnswer{200, answer};
    });
}

} // namespace

void FavoritesFamily::createSchema(BackendDatabase::Session &db)
{
    // deleted_at is NULL for a live entry. Because tombstones share the primary key with live
    // rows, an item has at most one row per profile, and adding it again replaces its tombstone.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS favorites (account_id TEXT NOT NULL, profile_id TEXT NOT NULL, "
                              "item_type TEXT NOT NULL, item_id TEXT NOT NULL, item_name TEXT NOT NULL DEFAULT '', image_url TEXT, "
                              "version INTEGER NOT NULL DEFAULT 1, updated_at TEXT NOT NULL, created_at TEXT NOT NULL, deleted_at TEXT, "
                              "PRIMARY KEY (profile_id, item_type, item_id))"));
    // Matches the way changes are looked up, one profile in order of change time; the primary key
    // does not include updated_at and cannot serve that order.
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS favorites_changes ON favorites (profile_id, updated_at)"));
}

void FavoritesFamily::install(ApiRouter &router, BackendContext &context)
{
    BackendContext *ctx = &context;
    router.post(QStringLiteral("/favorites"), Access::account, [ctx](const ApiRequest &r) { return pushEntry(r, *ctx); });
    router.get(QStringLiteral("/favorites/([^/]+)/sync"), Access::account, [ctx](const ApiRequest &r) { return syncEntries(r, *ctx); });
    router.post(QStringLiteral("/favorites/([^/]+)/batch"), Access::account, [ctx](const ApiRequest &r) { return pushBatch(r, *ctx); });
    // The id is the rest of the path, slashes included, as favourite ids may hold addresses.
    router.remove(QStringLiteral("/favorites/([^/]+)/(.+)"), Access::account, [ctx](const ApiRequest &r) { return removeEntry(r, *ctx); });
}
