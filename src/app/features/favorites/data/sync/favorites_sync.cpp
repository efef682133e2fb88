/*
 * Takes a profile's favourites through a sync in a fixed order: find the backend id, move over the
 * writes kept from before the link, send the outbox, then pull and merge. Requests are awaited
 * between database jobs, not inside them, so local rows can change while an answer is on its way;
 * the write ledger and a late read of the outbox account for that. The cursor and the row count in
 * the preferences decide whether the next pull is a delta or the full list, and they are stored
 * only once the local work is done.
 */
#include "features/favorites/data/sync/favorites_sync.h"

#include "core/concurrency/background_task.h"
#include "core/config/storage_keys.h"
#include "core/database/app_database.h"
#include "core/database/tables/favorites_table.h"
#include "core/services/diagnostics_logger.h"
#include "core/storage/preferences_store.h"
#include "core/utils/clock.h"
#include "core/utils/integer_text.h"
#include "features/favorites/data/favorite_duplicate_cleanup.h"
#include "features/favorites/data/sync/favorites_sync_merge.h"
#include "features/profile/data/profile_id_text.h"

namespace {

const QString kLogName = QStringLiteral("FavRepo");

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(kLogName, message);
}

qint64 localCount(DbSession &session, qint64 profileId)
{
    return session.scalar(QStringLiteral("SELECT COUNT(*) FROM favorites WHERE profile_id = ?"), {profileId}).integer();
}

} // namespace

FavoritesSync::FavoritesSync(Dependencies dependencies)
    : m_db(dependencies.db)
    , m_preferences(dependencies.preferences)
    , m_backend(dependencies.backend)
    , m_clock(dependencies.clock)
    , m_ensureBackendId(std::move(dependencies.ensureBackendId))
    , m_outbox(dependencies.preferences)
{
}

QCoro::Task<std::optional<QString>> FavoritesSync::backendProfileIdOf(qint64 localProfileId)
{
    auto read = [localProfileId](DbSession &session) {
        return ProfileIdText::backendOf(session, QString::number(localProfileId), kLogName);
    };
    std::optional<QString> backendProfileId = co_await m_db.read(std::move(read));
    // The account is asked only when no id is stored. Without a token or a callback the answer
    // stays empty, and the profile's writes remain under its local id.
    if (!backendProfileId && m_backend.hasAccessToken() && m_ensureBackendId) {
        developerLog(QStringLiteral("[SYNC] [FavRepo] No backend profile ID, trying to sync profile first..."));
        backendProfileId = co_await m_ensureBackendId(localProfileId);
    }
    // Each successful lookup moves the unlinked writes across, so a caller that goes on to queue
    // or send finds them in the backend profile's outbox.
    if (backendProfileId)
        m_outbox.link(localProfileId, *backendProfileId);
    co_return backendProfileId;
}

QCoro::Task<> FavoritesSync::sendPendingWrites(qint64 localProfileId, QString backendProfileId)
{
    // The lambda is not a coroutine itself: it calls writePass, which keeps its by-value
    // parameters in its own frame, so a running pass does not depend on the captured string.
    std::function<QCoro::Task<>()> pass = [this, localProfileId, backendProfileId]() { return writePass(localProfileId, backendProfileId); };
    try {
        co_await m_passes.enqueue<void>(backendProfileId, std::move(pass));
    } catch (...) {
        developerLog(QStringLiteral("[WARN] [FavRepo] Failed to send pending favorite writes: ") + redactedErrorText(std::current_exception()));
    }
}

// Works from the lists as they stand when the pass starts and clears each entry right after its
// own answer. A pass cut short therefore keeps the progress made so far, and a write queued
// meanwhile waits for a later pass.
QCoro::Task<> FavoritesSync::writePass(qint64 localProfileId, QString backendProfileId)
{
    if (!m_backend.hasAccessToken())
        co_return;
    const FavoritesOutbox::Writes writes = m_outbox.update(backendProfileId);
    for (const QString &entry : writes.removals) {
        if (const auto parts = FavoritesOutbox::split(entry)) {
            const FavoritesBackendClient::Outcome outcome = co_await m_backend.remove(backendProfileId, parts->first, parts->second);
            // Ends the whole pass, adds included, so that no add overtakes a removal that is still
            // waiting.
            if (outcome == FavoritesBackendClient::Outcome::retryLater)
                co_return;
        }
        // A refused removal and an entry that does not split end up here too; keeping either would
        // only repeat the same failure on each pass.
        m_outbox.update(backendProfileId, {.sentRemovals = {entry}});
    }
    for (const QString &entry : writes.adds) {
        // An add with three refusals is passed over without ending the pass, so the adds behind it
        // still go out.
        if (writes.refusalsOf(entry) >= FavoritesOutbox::kMaxAddRefusals)
            continue;
        const auto parts = FavoritesOutbox::split(entry);
        const FavoritesBackendClient::Outcome outcome =
            parts ? co_await pushRow(localProfileId, backendProfileId, parts->first, parts->second) : FavoritesBackendClient::Outcome::done;
        if (outcome == FavoritesBackendClient::Outcome::retryLater)
            co_return;
        // A refused add stays queued, so that its row is not taken for one the account dropped; it is
        // sent again a bounded number of times, and a removal made elsewhere still wins over it.
        if (outcome == FavoritesBackendClient::Outcome::done)
            m_outbox.update(backendProfileId, {.sentAdds = {entry}});
        else
            m_outbox.update(backendProfileId, {.refusedAdds = {entry}});
    }
}

// The outbox holds only type and id, so the name and the expected version come from the row as it
// is when the entry is sent, not as it was when queued.
QCoro::Task<FavoritesBackendClient::Outcome> FavoritesSync::pushRow(qint64 localProfileId, QString backendProfileId, QString itemType,
                                                                    QString itemId)
{
    auto read = [localProfileId, itemType, itemId](DbSession &session) {
        return session.selectOne<FavoritesTable>(QStringLiteral("WHERE profile_id = ? AND item_type = ? AND item_id = ?"),
                                                 {localProfileId, itemType, itemId});
    };
    const std::optional<Favorite> row = co_await m_db.read(std::move(read));
    // The favourite no longer exists here, so there is nothing to push; answering done lets
    // writePass clear the entry.
    if (!row)
        co_return FavoritesBackendClient::Outcome::done;
    const QJsonObject body{{QStringLiteral("profileId"), backendProfileId},
                           {QStringLiteral("itemType"), itemType},
                           {QStringLiteral("itemId"), itemId},
                           {QStringLiteral("itemName"), row->itemName}};
    VersionedSyncWire::PushAnswer answer;
    try {
        answer = co_await m_backend.push(body, row->syncVersion);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        developerLog(QStringLiteral("[WARN] [FavRepo] Failed to sync favorite to backend: ") + redactedErrorText(error));
        co_return FavoritesBackendClient::outcomeOfPushFailure(error);
    }
    // Keeps what the backend settled on: the version in the answer becomes the expected version of
    // the next push, and the name falls back to the one just sent.
    auto store = [id = row->id, name = answer.itemName.value_or(row->itemName), answer](DbSession &session) {
        SqlParams params{name, answer.version};
        QString set = QStringLiteral("item_name = ?, sync_version = ?");
        // Placeholders bind in order, so the optional time has to come after the name and version
        // and before the row id.
        if (answer.updatedAt) {
            set += QStringLiteral(", updated_at = ?");
            params.emplace_back(*answer.updatedAt);
        }
        params.emplace_back(id);
        // An UPDATE by row id matches nothing if the favourite was deleted while the push was
        // under way, so the answer cannot bring it back.
        session.execute(QStringLiteral("UPDATE favorites SET ") + set + QStringLiteral(" WHERE id = ?"), params);
    };
    co_await m_db.write(std::move(store));
    developerLog(QStringLiteral("[OK] [FavRepo] Favorite synced to backend"));
    co_return FavoritesBackendClient::Outcome::done;
}

QCoro::Task<bool> FavoritesSync::syncFavorites(QString profileId)
{
    if (!m_backend.hasAccessToken())
        co_return false;
    try {
        auto resolve = [profileId](DbSession &session) {
            const qint64 local = ProfileIdText::resolveLocal(session, profileId);
            return std::pair{local, ProfileIdText::backendOf(session, QString::number(local), kLogName)};
        };
        const auto [localProfileId, stored] = co_await m_db.read(std::move(resolve));
        // A local id is never sent as the backend's: without a stored one the profile is not linked yet.
        const QString backendProfileId = stored.value_or(readIntegerText(profileId) ? QString() : profileId);
        // With no stored backend id, "7" has become empty and is skipped here, while a text that
        // is not a number, such as "abc", is used as the backend id itself.
        if (backendProfileId.isEmpty() || backendProfileId == ProfileIdText::kDefault) {
            developerLog(QStringLiteral("[FavRepo] syncFavorites skipped: missing backend profile ID"));
            co_return false;
        }
        // Changes made before the profile was linked go up before the account's list can undo them.
        m_outbox.link(localProfileId, backendProfileId);
        co_await sendPendingWrites(localProfileId, backendProfileId);
        co_return co_await pullAndMerge(localProfileId, backendProfileId);
    } catch (...) {
        developerLog(QStringLiteral("[ERROR] [FavRepo] Error syncing favorites: ") + redactedErrorText(std::current_exception()));
        co_return false;
    }
}

QCoro::Task<bool> FavoritesSync::pullAndMerge(qint64 localProfileId, QString backendProfileId)
{
    // Has to start before the request: a favourite changed and sent while the pull is under way
    // has already left the outbox when the merge is prepared, and only the watch still knows of
    // it.
    const LocalWriteLedger::Watch written = m_writes.watch(QString::number(localProfileId));
    const QString cursorKey = StorageKeys::favoritesSyncCursor(backendProfileId);
    const QString countKey = StorageKeys::favoritesSyncCount(backendProfileId);
    std::optional<QString> cursor = m_preferences.getString(cursorKey);
    if (cursor && !cursor->isEmpty()) {
        auto count = [localProfileId](DbSession &session) { return localCount(session, localProfileId); };
        const qint64 local = co_await m_db.read(std::move(count));
        // With a baseline of 12, 9 local rows force the full list, while 12 or 15 keep the delta.
        // No rows at all, or no baseline, force it as well.
        const std::optional<qint64> baseline = m_preferences.getInt(countKey);
        // Rows lost here since the last merge would never come back through a delta.
        if (local == 0 || !baseline || (*baseline > 0 && local < *baseline)) {
            developerLog(QStringLiteral("[WARN] [FavRepo] Local favorites (%1) below the last known count - forcing full snapshot").arg(local));
            // The cursor is dropped before the request, so if the pull fails the next run asks for
            // the full list again.
            m_preferences.remove(cursorKey);
            cursor.reset();
        }
    } else {
        cursor.reset();
    }
    developerLog(QStringLiteral("[SYNC] [FavRepo] Syncing favorites from backend (since=%1)...").arg(cursor.value_or(QStringLiteral("full snapshot"))));
    const VersionedSyncWire::Pull pull = co_await m_backend.pullChanges(backendProfileId, cursor);
    developerLog(QStringLiteral("%1 [FavRepo] Received %2 favorites from backend")
                     .arg(pull.items.empty() ? QStringLiteral("[INFO]") : QStringLiteral("[IMPORT]"))
                     .arg(pull.items.size()));
    // Called only after the database work: an exception before that keeps the stored cursor as it
    // was, so the next run does not skip the changes that were not merged. An answer without a
    // cursor leaves the stored one in place.
    const auto storeCursor = [&] {
        if (pull.cursor && !pull.cursor->isEmpty())
            m_preferences.setString(cursorKey, *pull.cursor);
    };
    if (pull.isFullSnapshot && pull.items.empty() && pull.deleted.empty()) {
        // The account holds none: the favourites kept here go up rather than being dropped.
        auto read = [localProfileId, backendProfileId](DbSession &session) {
            return FavoritesSyncMerge::localInserts(session, localProfileId, backendProfileId);
        };
        const QJsonArray inserts = co_await m_db.read(std::move(read));
        if (!inserts.isEmpty())
            co_await m_backend.pushBatch(backendProfileId, inserts, {});
        // No count is stored on this path, so a profile that has none yet asks for the full list
        // again next time.
        storeCursor();
        developerLog(QStringLiteral("[FavRepo] Favorites sync completed (remote empty, %1 local favorites kept)").arg(inserts.size()));
        co_return false;
    }
    const QDateTime now = m_clock.now().toUTC();
    // Read as the merge is queued: a change made while the answer was on its way is newer than the
    // list, whether it still waits in the outbox or has gone up already, and stays as it is.
    FavoritesOutbox::Writes pending = m_outbox.update(backendProfileId);
    for (const QString &entry : written.written()) {
        // Being in both lists shields the entry from either side: as an add it is not deleted by a
        // tombstone or by its absence from a full list, and as a removal it keeps the remote row
        // from being written over it. Only this copy changes, not the stored outbox.
        pending.adds.append(entry);
        pending.removals.append(entry);
    }
    auto merge = [localProfileId, backendProfileId, pull, pending, now](DbSession &session) {
        FavoritesSyncMerge::Result result = FavoritesSyncMerge::apply(session, localProfileId, backendProfileId, pull, pending, now);
        // The cleanup stands on the left of the "or" so that it runs even when the merge has
        // already reported a change.
        result.changed = FavoriteDuplicateCleanup::run(session, localProfileId) > 0 || result.changed;
        // Counted in the same write and after the cleanup, so the next baseline matches the rows
        // that the merge left behind.
        return std::pair{result, localCount(session, localProfileId)};
    };
    const auto [result, count] = co_await m_db.write(std::move(merge));
    // These adds lost to a removal made elsewhere and their rows are deleted by now. Marking them
    // as sent takes them out of the outbox together with their refusals.
    if (!result.withdrawnAdds.isEmpty())
        m_outbox.update(backendProfileId, {.sentAdds = result.withdrawnAdds});
    // The rows already stand under their stable ids here; this passes the same rewrite on, with
    // insert k and delete k belonging to the same favourite.
    if (!result.migrationInserts.isEmpty())
        co_await m_backend.pushBatch(backendProfileId, result.migrationInserts, result.migrationDeletes);
    storeCursor();
    m_preferences.setInt(countKey, count);
    developerLog(QStringLiteral("[OK] [FavRepo] Favorites sync completed (changes: %1, local count: %2)")
                     .arg(result.changed ? QStringLiteral("true") : QStringLiteral("false"))
                     .arg(count));
    co_return result.changed;
}
