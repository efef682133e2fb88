/*
 * Keeps the playback progress of the profiles in the local database and queues for the backend the
 * removals that local changes entail. A save or a removal first runs a read job that resolves the
 * profile and gathers the affected rows and id forms; then it updates the queue and notes the
 * coming write, and a write job changes the table. The removal pass and the push start after that
 * job, and only if the profile has a backend id. A restore picks and inserts its rows in one write
 * job, then withdraws their queued removals. The queue is one list of keys per backend profile,
 * held in the preferences, and each key is built from an item type and an id.
 */
#include "features/history/data/history_repository.h"

#include "core/config/storage_keys.h"
#include "core/database/app_database.h"
#include "core/services/diagnostics_logger.h"
#include "core/storage/preferences_store.h"
#include "core/utils/clock.h"
#include "core/utils/credential_free_address.h"
#include "features/history/data/history_item_aliases.h"
#include "features/history/data/sync/history_sync_merge.h"
#include "features/history/domain/history_item_ids.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/profile/data/profile_id_text.h"

#include <QSet>

#include <algorithm>
#include <iterator>

using namespace HistoryItemIds;

namespace {

const QString kLogName = QStringLiteral("HistoryRepo");

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(kLogName, message);
}

// The keys under which the backend may hold the rows (their own ids and the ids the account knows
// them by); a row id of this device was never sent.
QStringList removalKeysOf(const std::vector<PlaybackProgressData> &rows, const QString &except = {})
{
    QStringList keys;
    for (const PlaybackProgressData &row : rows) {
        // A row offers two forms: its own id as CredentialFreeAddress returns it, and its sync id
        // as stored. A row without a sync id offers an empty string in its place, which has to
        // pass the same tests.
        for (const QString &form : {CredentialFreeAddress::ofItemId(row.itemId), row.syncItemId.value_or(QString())}) {
            // `except` is compared with the bare form, not with the finished key, so it holds back
            // that id whatever the type of the row. Rows with a blank type give no key, and two
            // rows whose forms come out alike give one.
            if (travels(form) && form != except && !row.itemType.trimmed().isEmpty() && !keys.contains(removalOf(row.itemType, form)))
                keys.append(removalOf(row.itemType, form));
        }
    }
    return keys;
}

// Every form of the item that the backend may hold without this device having a row of it: the
// forms other devices or older saves sent. Forms holding a login never leave the device.
QStringList removalKeysOf(const QString &itemType, const QStringList &forms)
{
    QStringList keys;
    // Unlike the overload for rows, this one does not send a reduced form: a form that
    // CredentialFreeAddress would change is left out altogether.
    for (const QString &form : forms)
        if (hasKnownPrefix(form) && CredentialFreeAddress::ofItemId(form) == form && travels(form))
            keys.append(removalOf(itemType, form));
    return keys;
}

// Long key lists are read and deleted in slices, well below SQLite's limit on bound values.
template <typename OnSlice> void forEachSlice(const QStringList &ids, OnSlice &&onSlice)
{
    // The last slice may be shorter: with a slice size of N, 2N+1 ids make slices of N, N and 1.
    // An empty list makes no call at all, so no query is run with nothing to look for.
    for (qsizetype start = 0; start < ids.size(); start += HistoryRepository::kRemovalSliceSize)
        onSlice(ids.mid(start, HistoryRepository::kRemovalSliceSize));
}

// The rows under any of the ids, or known to the account by one of them.
std::vector<PlaybackProgressData> rowsWithIds(DbSession &session, qint64 profileId, const QString &itemType,
                                              const QStringList &ids)
{
    std::vector<PlaybackProgressData> found;
    // One row can match by item_id and again by sync_item_id, or through ids in two slices. Its
    // row id lets it in once; otherwise callers would handle the same row twice.
    QSet<qint64> seen;
    forEachSlice(ids, [&](const QStringList &slice) {
        for (const QString &column : {QStringLiteral("item_id"), QStringLiteral("sync_item_id")}) {
            // The values are built afresh for each query, profile and type first, because their
            // placeholders stand before those of the ids.
            SqlParams params{profileId, itemType};
            const QString in = CatalogSql::andIn(column, slice, params);
            for (PlaybackProgressData &row :
                 session.select<PlaybackProgressTable>(QStringLiteral("WHERE profile_id = ? AND item_type = ?") + in, params))
                if (!seen.contains(row.id)) {
                    seen.insert(row.id);
                    found.push_back(std::move(row));
                }
        }
    });
    // The rows stand in the order of the slices and columns that found them, not by time, so a
    // caller that wants the newest has to choose it, as firstOf does.
    return found;
}

// The row of the ids that sorts first by `better`.
std::optional<PlaybackProgressData> firstOf(std::vector<PlaybackProgressData> rows,
                                            bool (*better)(const PlaybackProgressData &, const PlaybackProgressData &))
{
    // An empty list has no element to dereference, so it is answered first. Among rows that
    // `better` ranks equal, the one found first wins.
    if (rows.empty())
        return std::nullopt;
    return *std::min_element(rows.begin(), rows.end(), better);
}

// A row with an update time goes before one without. Two rows without a time rank equal, which
// keeps the comparison a valid ordering for std::min_element.
bool updatedLater(const PlaybackProgressData &a, const PlaybackProgressData &b)
{
    if (a.updatedAt.has_value() != b.updatedAt.has_value())
        return a.updatedAt.has_value();
    return a.updatedAt && *a.updatedAt > *b.updatedAt;
}

// At equal play times the higher row id goes first, the same order as the ORDER BY of the list
// queries below, so a single read and a list agree on which row is the latest.
bool playedLater(const PlaybackProgressData &a, const PlaybackProgressData &b)
{
    return a.lastPlayedAt != b.lastPlayedAt ? a.lastPlayedAt > b.lastPlayedAt : a.id > b.id;
}

// Deletes by row id rather than by item id, so a row saved for the same item after `rows` was read
// stays. Returns the sum over the slices, 0 for an empty list.
qint64 removeRowsById(DbSession &session, const std::vector<PlaybackProgressData> &rows)
{
    qint64 removed = 0;
    for (size_t start = 0; start < rows.size(); start += HistoryRepository::kRemovalSliceSize) {
        QList<qint64> ids;
        for (size_t i = start; i < std::min(rows.size(), start + HistoryRepository::kRemovalSliceSize); ++i)
            ids.append(rows[i].id);
        SqlParams params;
        removed += session.remove<PlaybackProgressTable>(CatalogSql::idIn(QStringLiteral("id"), ids, params), params);
    }
    return removed;
}

// What the read job of saveProgress works out for the steps after it: the queue update, the write
// job and the push.
struct SavePlan {
    qint64 profileId = 0;
    QString canonicalId;
    // The id the account knows the item by: the canonical one, or the one another device gave it that
    // goes before it.
    QString accountId;
    // The forms of the saved item, with its canonical id among them unless that is empty. The
    // write job deletes the rows stored under them before it inserts the new one.
    QStringList candidates;
    // Further ids that the caller says this save supersedes: trimmed, distinct and none of them a
    // form of the item itself.
    QStringList replacedIds;
    // Removals to queue for the backend. The account id is kept out of them, since that entry is
    // the one to be updated.
    QStringList replacedKeys;
    // Empty when no earlier row of the item was found. The new row then starts at version 1, while
    // the push is given no expected version.
    std::optional<qint64> syncVersion;
    // Without it the save stays local: nothing is queued and neither a removal pass nor a push is
    // started.
    std::optional<QString> backendProfileId;
};

} // namespace

HistoryRepository::HistoryRepository(Dependencies dependencies)
    : m_db(dependencies.db)
    , m_preferences(dependencies.preferences)
    , m_clock(dependencies.clock)
    , m_backend(dependencies.backend)
{
}

// Folds the rows stored under the item's forms into one row under its canonical id. The argument
// is taken by value, and the jobs capture copies, because the coroutine outlives the caller's
// expression once it suspends.
QCoro::Task<> HistoryRepository::saveProgress(HistoryProgressWrite write)
{
    const QString type = normalizeItemType(write.itemType);
    developerLog(QStringLiteral("?? [HistoryRepo] Saving progress: %1 at %2s/%3 (watched: %4, type=%5)")
                     .arg(write.itemName)
                     .arg(write.positionSeconds)
                     .arg(write.durationSeconds ? QString::number(*write.durationSeconds) : QStringLiteral("null"))
                     .arg(write.isWatched ? QStringLiteral("true") : QStringLiteral("false"), type));
    auto plan = [write, type](DbSession &session) {
        SavePlan result;
        result.profileId = ProfileIdText::resolveLocal(session, write.profileId);
        HistoryCatalog catalog(session, result.profileId);
        const HistoryCatalog::Identity item = catalog.identify(write.itemId, type, write.itemName);
        result.canonicalId = item.canonicalId;
        result.candidates = item.candidateIds;
        // The canonical id has to be among the ids to delete; otherwise the insert would leave a
        // second row beside one already stored under it.
        if (!result.canonicalId.isEmpty() && !result.candidates.contains(result.canonicalId))
            result.candidates.append(result.canonicalId);
        // Seeded with the item's own forms, so that they cannot be listed as replaced as well.
        // With the forms a and b, the replaced ids " b ", "c", "c" and "" leave just c.
        QSet<QString> taken(result.candidates.begin(), result.candidates.end());
        taken.insert(result.canonicalId);
        for (const QString &replaced : write.replacesItemIds) {
            const QString id = replaced.trimmed();
            if (!id.isEmpty() && !taken.contains(id)) {
                taken.insert(id);
                result.replacedIds.append(id);
            }
        }
        // Rows of the item under its other forms fold into the saved one; the backend forgets those
        // forms too, so that no device lists the item twice.
        const std::vector<PlaybackProgressData> aliases = rowsWithIds(session, result.profileId, type, result.candidates);
        // Starts from the canonical id and moves to an account id that may travel and goes before
        // the current choice. If a goes before b and b before the canonical id, rows known as b
        // and then a end at a.
        result.accountId = result.canonicalId;
        for (const PlaybackProgressData &row : aliases)
            if (const QString account = HistorySyncMerge::accountIdOf(row); travels(account) && goesBefore(account, result.accountId))
                result.accountId = account;
        // The account id is excepted here and for the aliases below. Without that, the backend
        // would be told to forget the very entry that the push updates.
        result.replacedKeys = removalKeysOf(rowsWithIds(session, result.profileId, type, result.replacedIds), result.accountId);
        for (const QString &key : removalKeysOf(aliases, result.accountId))
            if (!result.replacedKeys.contains(key))
                result.replacedKeys.append(key);
        // The version of the entry the push updates, as the newest row of that entry last saw it, else
        // that of the newest row folded in.
        std::vector<PlaybackProgressData> sameEntry;
        // A version belongs to one entry of the account. If the row of this entry has version 4
        // and a later updated alias of another entry has version 9, the push must expect 4.
        std::copy_if(aliases.begin(), aliases.end(), std::back_inserter(sameEntry),
                     [&](const PlaybackProgressData &row) { return HistorySyncMerge::accountIdOf(row) == result.accountId; });
        // With no earlier row at all, firstOf gives nothing and the version stays empty.
        if (const auto newest = firstOf(sameEntry.empty() ? aliases : sameEntry, updatedLater))
            result.syncVersion = newest->syncVersion;
        result.backendProfileId = ProfileIdText::backendOf(session, write.profileId, kLogName);
        return result;
    };
    const SavePlan saving = co_await m_db.read(std::move(plan));
    const QDateTime now = m_clock.now();
    const bool sendable = travels(saving.accountId);
    // A removal of this item still queued from an earlier deletion is withdrawn here, or a later
    // removal pass would take away what this save sends. An account id that may not travel has no
    // queued key to withdraw.
    if (saving.backendProfileId)
        updatePendingRemovals(*saving.backendProfileId, saving.replacedKeys,
                              sendable ? QStringList{removalOf(type, saving.accountId)} : QStringList());
    // Built from the plain ids, including those that never travel, so the note covers each id
    // under which the job deletes. It is made before the write job starts.
    QStringList written;
    for (const QString &id : saving.candidates + saving.replacedIds)
        written.append(removalOf(type, id));
    m_writes.note(QString::number(saving.profileId), written);
    auto store = [write, type, saving, now](DbSession &session) {
        // The deletion has to come before the insert: the candidates include the canonical id, so
        // in the other order it would remove the new row. It goes by item id, so a row stored
        // under one of these ids since the read job is replaced too.
        forEachSlice(saving.candidates + saving.replacedIds, [&](const QStringList &slice) {
            SqlParams params{saving.profileId, type};
            const QString in = CatalogSql::andIn(QStringLiteral("item_id"), slice, params);
            session.remove<PlaybackProgressTable>(QStringLiteral("profile_id = ? AND item_type = ?") + in, params);
        });
        PlaybackProgressCompanion row = PlaybackProgressCompanion::insert(saving.profileId, type, saving.canonicalId,
                                                                          write.itemName, write.positionSeconds);
        row.duration = write.durationSeconds;
        row.imageUrl = write.imageUrl.isEmpty() ? std::nullopt : std::optional<QString>(write.imageUrl);
        row.playlistId = write.playlistId;
        row.isWatched = write.isWatched;
        row.lastPlayedAt = now;
        row.updatedAt = std::optional<QDateTime>(now);
        row.syncVersion = saving.syncVersion.value_or(1);
        // Set only where the account knows the item by another id than the row's own. rowsWithIds
        // searches this column as well, so the row is still found by that id.
        if (saving.accountId != saving.canonicalId)
            row.syncItemId = std::optional<QString>(saving.accountId);
        session.insert(row);
    };
    co_await m_db.write(std::move(store));
    developerLog(QStringLiteral("? [HistoryRepo] Progress saved to database (profileId: %1)").arg(saving.profileId));
    if (!saving.backendProfileId)
        co_return;
    // Does not depend on syncToBackend, which governs the push alone: replaced forms are removed
    // from the backend even when the progress itself is not sent.
    if (!saving.replacedKeys.isEmpty())
        startRemovalPass(*saving.backendProfileId);
    // The push names the row by its canonical id, under which it was just stored, not by the
    // account id.
    if (write.syncToBackend && sendable)
        startPush({.profileId = saving.profileId, .profileIdText = write.profileId, .backendProfileId = *saving.backendProfileId,
                   .itemType = type, .itemId = saving.canonicalId, .expectedVersion = saving.syncVersion});
}

// A blank id or the default profile is answered with nothing, without a database job.
QCoro::Task<std::optional<PlaybackProgressData>> HistoryRepository::getProgress(QString itemId, QString itemType,
                                                                                QString profileId)
{
    const QString type = normalizeItemType(itemType);
    const QString id = itemId.trimmed();
    if (id.isEmpty() || profileId == ProfileIdText::kDefault)
        co_return std::nullopt;
    auto read = [id, type, profileId](DbSession &session) {
        return latestProgressOf(session, ProfileIdText::resolveLocal(session, profileId), id, type);
    };
    co_return co_await m_db.read(std::move(read));
}

// Searches under all forms of the id and gives the row played last, not the one updated last. It
// normalizes the type itself, so a caller inside a database job can pass it as it comes.
std::optional<PlaybackProgressData> HistoryRepository::latestProgressOf(DbSession &session, qint64 profileId, const QString &itemId,
                                                                        const QString &itemType)
{
    const QString type = normalizeItemType(itemType);
    const QStringList candidates = HistoryItemAliases::candidateItemIds(session, itemId.trimmed(), type, profileId);
    return firstOf(rowsWithIds(session, profileId, type, candidates), playedLater);
}

QCoro::Task<std::vector<PlaybackProgressData>> HistoryRepository::getContinueWatching(QString profileId,
                                                                                      std::optional<int> limit)
{
    if (profileId == ProfileIdText::kDefault) {
        developerLog(QStringLiteral("?? [HistoryRepo] getContinueWatching called with default profile; returning empty list."));
        co_return std::vector<PlaybackProgressData>{};
    }
    auto read = [profileId, limit](DbSession &session) {
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        QString clause = QStringLiteral("WHERE profile_id = ? AND is_watched = 0 ORDER BY last_played_at DESC, id DESC");
        SqlParams params{profile};
        // A missing, zero or negative limit means all rows, unlike getRecentChannels, where 0 or
        // less gives none.
        if (limit && *limit > 0) {
            clause += QStringLiteral(" LIMIT ?");
            params.emplace_back(qint64(*limit));
        }
        return session.select<PlaybackProgressTable>(clause, params);
    };
    std::vector<PlaybackProgressData> rows = co_await m_db.read(std::move(read));
    developerLog(QStringLiteral("? [HistoryRepo] Found %1 items to continue watching").arg(rows.size()));
    co_return rows;
}

QCoro::Task<std::vector<PlaybackProgressData>> HistoryRepository::getRecentChannels(QString profileId, int limit)
{
    if (profileId == ProfileIdText::kDefault)
        co_return std::vector<PlaybackProgressData>{};
    auto read = [profileId, limit](DbSession &session) {
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        // SQLite reads a negative LIMIT as no limit, so -1 is raised to 0 and gives an empty list
        // instead of every channel.
        return session.select<PlaybackProgressTable>(
            QStringLiteral("WHERE profile_id = ? AND item_type = 'CHANNEL' ORDER BY last_played_at DESC, id DESC LIMIT ?"),
            {profile, qint64(std::max(limit, 0))});
    };
    co_return co_await m_db.read(std::move(read));
}

// Removes the item under all its forms and returns how many rows went. A blank id leaves the plan
// empty, so forget returns 0 and touches nothing.
QCoro::Task<qint64> HistoryRepository::removeFromHistory(QString itemId, QString itemType, QString profileId)
{
    const QString type = normalizeItemType(itemType);
    const QString id = itemId.trimmed();
    auto plan = [id, type, profileId](DbSession &session) {
        Removal result;
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        if (id.isEmpty())
            return result;
        // Without a type the forms cannot be worked out, so only rows with exactly this id are
        // taken, whatever their type. Their backend keys then come from the type of each row.
        if (type.isEmpty()) {
            result.rows = session.select<PlaybackProgressTable>(QStringLiteral("WHERE profile_id = ? AND item_id = ?"), {profile, id});
        } else {
            const QStringList forms = HistoryItemAliases::candidateItemIds(session, id, type, profile);
            result.rows = rowsWithIds(session, profile, type, forms);
            result.otherForms = removalKeysOf(type, forms);
        }
        result.backendProfileId = ProfileIdText::backendOf(session, profileId, kLogName);
        return result;
    };
    const Removal removal = co_await m_db.read(std::move(plan));
    co_return co_await forget(removal);
}

// Works from the episode rows of the catalogue, so it has to run while they still exist; with none
// found it ends without removing anything.
QCoro::Task<> HistoryRepository::removeSeriesEpisodesFromProgress(QString profileId, qint64 seriesId)
{
    auto plan = [profileId, seriesId](DbSession &session) -> std::optional<Removal> {
        Removal result;
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        const SqlRows episodes = session.query(
            QStringLiteral("SELECT id, stream_url FROM episodes WHERE profile_id = ? AND series_id = ?"), {profile, seriesId});
        if (episodes.empty())
            return std::nullopt;
        QStringList keys;
        // The forms found through an episode's address and through its row id can overlap, so each
        // is kept once.
        const auto addCandidates = [&](const QString &id) {
            for (const QString &candidate : HistoryItemAliases::candidateItemIds(session, id, QStringLiteral("EPISODE"), profile))
                if (!keys.contains(candidate))
                    keys.append(candidate);
        };
        for (const SqlRow &episode : episodes) {
            // Progress may be stored under the stream address or under the local row id, so both
            // serve as starting points for the search.
            addCandidates(episode.at(1).toText());
            addCandidates(episode.at(0).toText());
        }
        result.rows = rowsWithIds(session, profile, QStringLiteral("EPISODE"), keys);
        result.otherForms = removalKeysOf(QStringLiteral("EPISODE"), keys);
        result.backendProfileId = ProfileIdText::backendOf(session, profileId, kLogName);
        return result;
    };
    const std::optional<Removal> removal = co_await m_db.read(std::move(plan));
    if (!removal)
        co_return;
    const qint64 removed = co_await forget(*removal);
    developerLog(QStringLiteral("🗑️ [HistoryRepo] Removed %1 EPISODE entries from playback_progress for seriesId=%2")
                     .arg(removed)
                     .arg(seriesId));
}

// An empty type clears the history of all types. The other forms of the items are not worked out
// here; the backend keys come from the removed rows alone.
QCoro::Task<qint64> HistoryRepository::clearHistory(QString profileId, QString itemType)
{
    if (profileId == ProfileIdText::kDefault)
        co_return 0;
    const QString type = normalizeItemType(itemType);
    auto plan = [profileId, type](DbSession &session) {
        Removal result;
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        result.rows = type.isEmpty()
            ? session.select<PlaybackProgressTable>(QStringLiteral("WHERE profile_id = ? ORDER BY id"), {profile})
            : session.select<PlaybackProgressTable>(QStringLiteral("WHERE profile_id = ? AND item_type = ? ORDER BY id"), {profile, type});
        result.backendProfileId = ProfileIdText::backendOf(session, profileId, kLogName);
        return result;
    };
    const Removal removal = co_await m_db.read(std::move(plan));
    co_return co_await forget(removal);
}

// Puts removed rows back under their old row ids and undoes what their removal queued for the
// backend.
QCoro::Task<> HistoryRepository::restoreRows(QString profileId, std::vector<PlaybackProgressData> rows)
{
    struct Restored {
        // Just the rows that were really inserted; those skipped get neither a withdrawal nor a
        // push.
        std::vector<PlaybackProgressData> rows;
        // What the removal queued for the rows: their keys and those of their items' other forms.
        QStringList keys;
        std::optional<QString> backendProfileId;
    };
    auto write = [profileId, rows](DbSession &session) {
        Restored restored;
        // Row ids are unique across the whole table, so the check is not limited to the profile.
        // Given rows 5 and 7 with 7 still present, only 5 is inserted.
        QSet<qint64> present;
        for (const SqlRow &row : session.query(QStringLiteral("SELECT id FROM playback_progress")))
            present.insert(row.at(0).integer());
        for (const PlaybackProgressData &row : rows)
            if (!present.contains(row.id)) {
                session.insert(row);
                restored.rows.push_back(row);
            }
        // Mirrors the two sources of keys in forget. If one were left out, a leftover key could
        // remove the restored item from the backend later.
        restored.keys = removalKeysOf(restored.rows);
        for (const PlaybackProgressData &row : restored.rows) {
            // Made anew for each row, as it reads the catalogue of the profile the row belongs to.
            HistoryCatalog catalog(session, row.profileId);
            restored.keys += removalKeysOf(row.itemType, catalog.candidateItemIds(row.itemId, row.itemType));
        }
        restored.backendProfileId = ProfileIdText::backendOf(session, profileId, kLogName);
        return restored;
    };
    for (const PlaybackProgressData &row : rows)
        m_writes.note(QString::number(row.profileId), HistorySyncMerge::keyOf(row));
    const Restored restored = co_await m_db.write(std::move(write));
    if (!restored.backendProfileId || restored.rows.empty())
        co_return;
    // The removals are withdrawn before the pushes start. Duplicates in the list do no harm, since
    // it is turned into a set.
    updatePendingRemovals(*restored.backendProfileId, {}, restored.keys);
    for (const PlaybackProgressData &row : restored.rows)
        if (travels(row.itemId))
            startPush({.profileId = row.profileId, .profileIdText = profileId, .backendProfileId = *restored.backendProfileId,
                       .itemType = normalizeItemType(row.itemType), .itemId = row.itemId, .expectedVersion = row.syncVersion});
}

QStringList HistoryRepository::pendingRemovals(const QString &backendProfileId) const
{
    return m_preferences.getStringList(StorageKeys::historyPendingRemovals(backendProfileId)).value_or(QStringList());
}

// Keeps the stored order and appends new keys at the end; a key in both `add` and `drop` is
// dropped. Stored A, B with C, A added and B dropped gives A, C. It never suspends between reading
// and writing, so no other coroutine of the same thread can slip in and lose a key.
void HistoryRepository::updatePendingRemovals(const QString &backendProfileId, const QStringList &add,
                                              const QStringList &drop)
{
    const QStringList stored = pendingRemovals(backendProfileId);
    const QSet<QString> dropped(drop.begin(), drop.end());
    QSet<QString> seen;
    QStringList queue;
    for (const QString &key : stored + add)
        if (!dropped.contains(key) && !seen.contains(key)) {
            seen.insert(key);
            queue.append(key);
        }
    // Compared as sets, since the order of surviving keys does not change: adding a key already
    // queued writes nothing. An emptied queue is removed, which pendingRemovals reads as an empty
    // list.
    if (seen != QSet<QString>(stored.begin(), stored.end())) {
        const QString key = StorageKeys::historyPendingRemovals(backendProfileId);
        if (queue.isEmpty())
            m_preferences.remove(key);
        else
            m_preferences.setStringList(key, queue);
    }
}

// The shared end of the removals: queue, note, delete, then start the pass. The plan is taken by
// reference, so the caller has to keep it alive until this coroutine ends, as the callers here do
// by awaiting it with a local.
QCoro::Task<qint64> HistoryRepository::forget(const Removal &removal)
{
    // With no local row nothing is queued either, even if the plan lists other forms.
    if (removal.rows.empty())
        co_return 0;
    QStringList keys = removalKeysOf(removal.rows);
    for (const QString &key : removal.otherForms)
        if (!keys.contains(key))
            keys.append(key);
    // Queued before the rows go, because their keys are derived from them.
    if (removal.backendProfileId && !keys.isEmpty())
        updatePendingRemovals(*removal.backendProfileId, keys, {});
    // Each row is noted under its own profile with all the keys and its own merge key, which
    // covers rows whose id gave no key to send.
    for (const PlaybackProgressData &row : removal.rows)
        m_writes.note(QString::number(row.profileId), keys + QStringList{HistorySyncMerge::keyOf(row)});
    auto remove = [rows = removal.rows](DbSession &session) { return removeRowsById(session, rows); };
    const qint64 removed = co_await m_db.write(std::move(remove));
    if (removal.backendProfileId && !keys.isEmpty())
        startRemovalPass(*removal.backendProfileId);
    co_return removed;
}
