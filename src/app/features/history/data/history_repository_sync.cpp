// The sync of a profile's history with the backend: queued removals first, then the changes since the
// stored cursor (or everything), merged in one transaction.
#include "features/history/data/history_repository.h"

#include "core/config/storage_keys.h"
#include "core/database/app_database.h"
#include "core/services/diagnostics_logger.h"
#include "core/storage/preferences_store.h"
#include "core/utils/clock.h"
#include "features/history/data/backend/history_backend_client.h"
#include "features/history/data/sync/history_sync_merge.h"
#include "features/history/domain/history_item_ids.h"
#include "features/profile/data/profile_id_text.h"

#include <QJsonArray>

namespace {

const QString kLogName = QStringLiteral("HistoryRepo");

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(kLogName, message);
}

struct SyncProfile {
    qint64 localId = 0;
    QString backendId;
};

qint64 rowCount(DbSession &session, qint64 profileId)
{
    return session.scalar(QStringLiteral("SELECT COUNT(*) FROM playback_progress WHERE profile_id = ?"), {profileId}).integer();
}

} // namespace

// Ids that an upgrade of this device moved: the backend forgets the old ones, and a full pull sends it
// the rows under their new ids.
QCoro::Task<> HistoryRepository::adoptRetiredIds(qint64 localProfileId, QString backendProfileId)
{
    auto read = [localProfileId](DbSession &session) {
        QStringList keys;
        for (const SqlRow &row : session.query(
                 QStringLiteral("SELECT item_type, item_id FROM retired_sync_ids WHERE profile_id = ? AND store = 'history' ORDER BY id"),
                 {localProfileId}))
            keys.append(HistoryItemIds::removalOf(row.at(0).toText(), row.at(1).toText()));
        return keys;
    };
    const QStringList keys = co_await m_db.read(std::move(read));
    if (keys.isEmpty())
        co_return;
    updatePendingRemovals(backendProfileId, keys, {});
    m_preferences.remove(StorageKeys::historySyncCursor(backendProfileId));
    auto forget = [localProfileId](DbSession &session) {
        session.execute(QStringLiteral("DELETE FROM retired_sync_ids WHERE profile_id = ? AND store = 'history'"), {localProfileId});
    };
    co_await m_db.write(std::move(forget));
}

QCoro::Task<bool> HistoryRepository::syncHistory(QString profileId)
{
    if (!m_backend || !m_backend->hasAccessToken())
        co_return false;
    try {
        auto resolve = [profileId](DbSession &session) {
            const qint64 local = ProfileIdText::resolveLocal(session, profileId);
            return SyncProfile{local, ProfileIdText::backendOf(session, QString::number(local), kLogName).value_or(profileId)};
        };
        const SyncProfile profile = co_await m_db.read(std::move(resolve));
        if (profile.backendId.trimmed().isEmpty() || profile.backendId == ProfileIdText::kDefault) {
            developerLog(QStringLiteral("[HistoryRepo] syncHistory skipped: missing backend profile ID"));
            co_return false;
        }
        const LocalWriteLedger::Watch written = m_writes.watch(QString::number(profile.localId));
        co_await adoptRetiredIds(profile.localId, profile.backendId);
        co_await sendPendingRemovals(profile.backendId);
        // No id that holds a login goes up, in a full snapshot's batch or after it.
        auto moveOffLogins = [local = profile.localId](DbSession &session) { return HistorySyncMerge::moveOffLogins(session, local); };
        co_await m_db.write(std::move(moveOffLogins));

        std::optional<QString> cursor = m_preferences.getString(StorageKeys::historySyncCursor(profile.backendId));
        if (cursor && !cursor->isEmpty()) {
            auto count = [local = profile.localId](DbSession &session) { return rowCount(session, local); };
            const qint64 local = co_await m_db.read(std::move(count));
            const std::optional<qint64> known = m_preferences.getInt(StorageKeys::historySyncCount(profile.backendId));
            std::optional<QString> reason;
            if (local == 0)
                reason = QStringLiteral("[WARN] [HistoryRepo] Stale cursor detected (local DB empty) - forcing full snapshot");
            else if (known && *known > 0 && local < *known)
                reason = QStringLiteral("[WARN] [HistoryRepo] Missing history detected (local=%1, last known=%2) - forcing full snapshot")
                             .arg(local)
                             .arg(*known);
            else if (!known)
                reason = QStringLiteral("[WARN] [HistoryRepo] No baseline count yet (local=%1) - forcing full snapshot").arg(local);
            if (reason) {
                developerLog(*reason);
                m_preferences.remove(StorageKeys::historySyncCursor(profile.backendId));
                cursor.reset();
            }
        } else {
            cursor.reset();
        }

        const HistoryBackendClient::Pull pull = co_await m_backend->pullChanges(profile.backendId, cursor);
        developerLog(QStringLiteral("[HistoryRepo] Syncing history from backend (since=%1)...").arg(cursor.value_or(QStringLiteral("full snapshot"))));
        developerLog(QStringLiteral("[HistoryRepo] Received %1 items + %2 deletes").arg(pull.items.size()).arg(pull.deleted.size()));
        const bool nothingNew = pull.items.empty() && pull.deleted.empty() && !pull.isFullSnapshot;
        if (nothingNew)
            developerLog(QStringLiteral("[HistoryRepo] No remote changes, skipping."));

        // Rows that only this device has go up before the merge; until the backend took them, the
        // cursor stays where it was, so that the next sync offers them again.
        HistorySyncMerge::Input input{.profileId = profile.localId,
                                      .items = pull.items,
                                      .deleted = pull.deleted,
                                      .isFullSnapshot = pull.isFullSnapshot,
                                      .pendingRemovals = {},
                                      .alsoKnown = {},
                                      .now = m_clock.now()};
        bool localRowsAccepted = true;
        if (pull.isFullSnapshot) {
            auto read = [local = profile.localId](DbSession &session) {
                return session.select<PlaybackProgressTable>(QStringLiteral("WHERE profile_id = ? ORDER BY id"), {local});
            };
            const std::vector<PlaybackProgressData> only =
                HistorySyncMerge::localOnlyRows(co_await m_db.read(std::move(read)), pull.items, pull.deleted);
            if (!only.empty()) {
                QJsonArray entries;
                for (const PlaybackProgressData &row : only) {
                    entries.append(entryOf(row));
                    input.alsoKnown.insert(HistorySyncMerge::keyOf(row));
                }
                localRowsAccepted = co_await m_backend->pushBatch(profile.backendId, entries);
                developerLog(QStringLiteral("[HistoryRepo] Preserved %1 local history rows missing from full snapshot (batch push %2)")
                                 .arg(only.size())
                                 .arg(localRowsAccepted ? QStringLiteral("accepted") : QStringLiteral("pending retry")));
            }
        }

        // Read as the merge is queued: a save or a removal made while the history was on its way is noted
        // before its rows change, so the merge either knows it or runs before it, whether its own request
        // has gone up already or not.
        const QStringList pending = pendingRemovals(profile.backendId);
        input.pendingRemovals = QSet<QString>(pending.begin(), pending.end());
        input.writtenSince = written.written();
        auto merge = [input](DbSession &session) {
            const HistorySyncMerge::Result result = HistorySyncMerge::merge(session, input);
            return std::pair{result, rowCount(session, input.profileId)};
        };
        // Without changes from the backend the merge still joins the forms of items that this device
        // learnt to know as one since (a TMDB match of a catalogue film).
        const auto [result, count] = co_await m_db.write(std::move(merge));
        if (!nothingNew) {
            if (localRowsAccepted && pull.cursor && !pull.cursor->isEmpty())
                m_preferences.setString(StorageKeys::historySyncCursor(profile.backendId), *pull.cursor);
            m_preferences.setInt(StorageKeys::historySyncCount(profile.backendId), count);
        }
        std::vector<Push> kept;
        for (const HistorySyncMerge::UnsentEdit &edit : result.unsent)
            kept.push_back({.profileId = profile.localId, .profileIdText = profileId, .backendProfileId = profile.backendId,
                            .itemType = edit.itemType, .itemId = edit.itemId, .expectedVersion = edit.backendVersion,
                            .onConflict = VersionedSyncWire::OnConflict::yield});
        startKeptPushes(profile.backendId, std::move(kept), result.retired);
        if (nothingNew)
            co_return result.changed;
        developerLog(QStringLiteral("[OK] [HistoryRepo] History sync completed (changes: %1, removed stale: %2, local count: %3)")
                         .arg(result.changed ? QStringLiteral("true") : QStringLiteral("false"))
                         .arg(result.removed)
                         .arg(count));
        co_return result.changed;
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("[HistoryRepo] Error syncing history: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
}
