/*
 * Merges a pulled list into the favourites table in one database session, and lists the local
 * favourites for upload when the account holds none. Remote entries become rows under a stable id
 * plus a set of keys; a full list is compared with the local rows through these keys, and
 * tombstones add further ids to delete. Rows are written first and deletions follow. The functions
 * send nothing and leave the outbox alone: rewrites for the backend and adds to withdraw go back
 * to the caller in the Result.
 */
#include "features/favorites/data/sync/favorites_sync_merge.h"

#include "core/database/db_session.h"
#include "core/database/tables/favorites_table.h"
#include "core/utils/integer_text.h"
#include "features/favorites/data/favorite_item_ids.h"
#include "features/playlist/data/queries/catalog_sql.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace FavoritesSyncMerge {

namespace {

QString entryOf(const QString &itemType, const QString &itemId)
{
    return FavoritesOutbox::entryOf(itemType, itemId);
}

// Ids may arrive as text or as numbers: 42 becomes "42", and a fraction such as 42.5 is cut to
// "42". Null, objects, arrays and missing keys give an empty text, which callers treat as absent.
QString textOf(const QJsonObject &entry, const QString &key)
{
    const QJsonValue value = entry.value(key);
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger(qint64(value.toDouble())));
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// Every key under which a remote favourite may be met locally: its ids with and without their prefix.
void addRemoteKeys(QSet<QString> &keys, const QString &type, const QStringList &ids)
{
    for (const QString &id : ids) {
        if (id.isEmpty())
            continue;
        keys.insert(entryOf(type, id));
        // The bare form lets a local row stored without the prefix still match its remote
        // counterpart.
        if (FavoriteItemIds::hasKnownPrefix(id))
            keys.insert(entryOf(type, FavoriteItemIds::stripPrefix(id)));
    }
}

struct RemoteRows {
    std::vector<FavoritesCompanion> rows;
    QSet<QString> keys;
    QJsonArray migrationInserts;
    QJsonArray migrationDeletes;
};

// `localImages`: the image stored here for each "<TYPE>::<id>". The push carries no image, so a remote
// row without one keeps it.
RemoteRows remoteRowsOf(DbSession &session, qint64 profileId, const QString &backendProfileId,
                        const std::vector<QJsonObject> &items, const QStringList &pendingRemovals,
                        const QHash<QString, std::optional<QString>> &localImages, const QDateTime &now)
{
    RemoteRows remote;
    for (const QJsonObject &entry : items) {
        const QString type = textOf(entry, QStringLiteral("itemType")).trimmed();
        const QString id = textOf(entry, QStringLiteral("itemId"));
        const QString name = textOf(entry, QStringLiteral("itemName"));
        if (type.isEmpty() || id.trimmed().isEmpty())
            continue;
        const QString normalized = FavoriteItemIds::normalizeRemoteItemId(type, id);
        QString stable = normalized;
        // A bare number is an id in local form, so the stable id is looked up by title; if none is
        // found, the number itself stays.
        if (readIntegerText(normalized))
            stable = FavoriteItemIds::stableIdFromName(session, type, name, profileId).value_or(normalized);
        if (stable.isEmpty())
            continue;
        const QStringList forms{id, normalized, stable};
        // A waiting removal may have been queued under any of the three forms, so one match is
        // enough to keep the favourite from coming back.
        if (std::any_of(forms.cbegin(), forms.cend(), [&](const QString &form) { return pendingRemovals.contains(entryOf(type, form)); }))
            continue;
        // If "57" resolves to a stable id S, the backend gets an insert of S and a delete of "57";
        // an id that did not change adds nothing.
        if (stable != normalized) {
            remote.migrationInserts.append(QJsonObject{{QStringLiteral("profileId"), backendProfileId},
                                                       {QStringLiteral("itemType"), type},
                                                       {QStringLiteral("itemId"), stable},
                                                       {QStringLiteral("itemName"), name}});
            remote.migrationDeletes.append(QJsonObject{{QStringLiteral("itemType"), type}, {QStringLiteral("itemId"), normalized}});
        }
        // Entries skipped above leave no keys, so in a full list their local rows count as gone
        // unless an add protects them.
        addRemoteKeys(remote.keys, type, forms);
        FavoritesCompanion row = FavoritesCompanion::insert(profileId, type, stable, name);
        const QString image = textOf(entry, QStringLiteral("imageUrl"));
        row.imageUrl = image.isEmpty() ? localImages.value(entryOf(type, stable)) : std::optional<QString>(image);
        row.syncVersion = VersionedSyncWire::readVersion(entry.value(QStringLiteral("version")));
        row.updatedAt = std::optional<QDateTime>(VersionedSyncWire::readTime(entry.value(QStringLiteral("updatedAt"))).value_or(now));
        row.createdAt = VersionedSyncWire::readTime(entry.value(QStringLiteral("createdAt"))).value_or(now);
        remote.rows.push_back(std::move(row));
    }
    return remote;
}

// Issues one delete per item type, because the same item id may occur under different types.
void deleteIds(DbSession &session, qint64 profileId, const QHash<QString, QStringList> &idsByType)
{
    for (auto it = idsByType.cbegin(); it != idsByType.cend(); ++it) {
        SqlParams params{profileId, it.key()};
        const QString in = CatalogSql::andIn(QStringLiteral("item_id"), it.value(), params);
        session.remove<FavoritesTable>(QStringLiteral("profile_id = ? AND item_type = ?") + in, params);
    }
}

} // namespace

// The local rows are read before anything is written, since both the images to carry over and the
// comparison with a full list need the state from before the merge.
Result apply(DbSession &session, qint64 profileId, const QString &backendProfileId, const VersionedSyncWire::Pull &pull,
             const FavoritesOutbox::Writes &pending, const QDateTime &now)
{
    const std::vector<Favorite> local = session.select<FavoritesTable>(QStringLiteral("WHERE profile_id = ?"), {profileId});
    QHash<QString, std::optional<QString>> localImages;
    for (const Favorite &row : local)
        localImages.insert(entryOf(row.itemType, row.itemId), row.imageUrl);
    RemoteRows remote = remoteRowsOf(session, profileId, backendProfileId, pull.items, pending.removals, localImages, now);
    QHash<QString, QStringList> gone;
    QStringList withdrawnAdds;
    // Only a full list says something by leaving a favourite out; a delta names its removals as
    // tombstones.
    if (pull.isFullSnapshot) {
        // Only the row's own ids: a wider expansion by title would reach other favourites of that name.
        for (const Favorite &row : local) {
            // An add still waiting is unknown to the backend, so its absence from the list does
            // not mean that it was removed.
            if (pending.adds.contains(entryOf(row.itemType, row.itemId)))
                continue;
            const QString stable = FavoriteItemIds::stableIdFromLocal(session, row.itemId, row.itemType).value_or(row.itemId);
            QSet<QString> ownKeys;
            addRemoteKeys(ownKeys, row.itemType, {row.itemId, stable});
            if (!ownKeys.intersects(remote.keys))
                gone[row.itemType].append(row.itemId);
        }
    }
    for (const QJsonObject &tombstone : pull.deleted) {
        const QString type = textOf(tombstone, QStringLiteral("itemType")).trimmed();
        const QString id = textOf(tombstone, QStringLiteral("itemId"));
        if (type.isEmpty() || id.isEmpty())
            continue;
        QStringList candidates = FavoriteItemIds::removalCandidateIds(session, id, type, profileId);
        // With no candidates found, the tombstone's id is tried as it stands.
        if (candidates.isEmpty())
            candidates = {id};
        for (const QString &candidate : candidates) {
            const QString entry = entryOf(type, candidate);
            // An add that has not been refused outranks the tombstone, as it is still due to go
            // out. After even one refusal the removal wins: the row goes and the add is withdrawn.
            if (!pending.adds.contains(entry)) {
                gone[type].append(candidate);
            } else if (pending.refusalsOf(entry) > 0) {
                gone[type].append(candidate);
                withdrawnAdds.append(entry);
            }
        }
    }
    // Replacing overwrites a conflicting row as a whole, which is why the local image was copied
    // into the new one. Deletions come second, so an id that is both listed and deleted in one
    // pull ends up deleted.
    for (const FavoritesCompanion &row : remote.rows)
        session.insert(row, OnConflict::replace);
    deleteIds(session, profileId, gone);
    Result result;
    // Errs towards true: a remote row identical to the local one counts as a change, and so does a
    // deletion that matches no row.
    result.changed = !remote.rows.empty() || !gone.isEmpty();
    result.migrationInserts = std::move(remote.migrationInserts);
    result.migrationDeletes = std::move(remote.migrationDeletes);
    result.withdrawnAdds = std::move(withdrawnAdds);
    return result;
}

// Sends stable ids where they can be found and the row's own id otherwise.
QJsonArray localInserts(DbSession &session, qint64 profileId, const QString &backendProfileId)
{
    QJsonArray inserts;
    QSet<QString> seen;
    for (const Favorite &row : session.select<FavoritesTable>(QStringLiteral("WHERE profile_id = ?"), {profileId})) {
        const QString id = FavoriteItemIds::stableIdFromLocal(session, row.itemId, row.itemType).value_or(row.itemId).trimmed();
        // Two rows of one type that resolve to the same stable id, one stored in local form and
        // one already stable, give a single insert; the first row read supplies the name.
        if (id.isEmpty() || seen.contains(entryOf(row.itemType, id)))
            continue;
        seen.insert(entryOf(row.itemType, id));
        inserts.append(QJsonObject{{QStringLiteral("profileId"), backendProfileId},
                                   {QStringLiteral("itemType"), row.itemType},
                                   {QStringLiteral("itemId"), id},
                                   {QStringLiteral("itemName"), row.itemName}});
    }
    return inserts;
}

} // namespace FavoritesSyncMerge
