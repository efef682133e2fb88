#pragma once

// The per-profile watch history of movies, episodes, series and live channels: one row per item under
// its canonical id, with every alias of the item folded into it at each save. Rows that the backend must
// forget wait in the profile's pending-removal queue (a preference) until the account sync sends them.
// Profile ids are text: "default" (none active), a local id in decimal or a backend profile id.
#include "core/concurrency/background_task.h"
#include "core/database/tables/playback_progress_table.h"
#include "core/sync/local_write_ledger.h"
#include "core/sync/versioned_sync_wire.h"
#include "features/history/domain/history_progress_write.h"
#include "features/playlist/data/keyed_serial_queue.h"

#include <QCoro/QCoroTask>

#include <QJsonObject>
#include <QSet>

#include <optional>
#include <vector>

class AppDatabase;
class DbSession;
class Clock;
class HistoryBackendClient;
class PreferencesStore;

class HistoryRepository {
public:
    static constexpr int kRemovalSliceSize = 400;

    struct Dependencies {
        AppDatabase &db;
        PreferencesStore &preferences;
        const Clock &clock;
        // None keeps the history on this device.
        HistoryBackendClient *backend = nullptr;
    };

    explicit HistoryRepository(Dependencies dependencies);

    // Completes once the row is stored. Fails with a StateError for "default" or an unknown profile.
    // The push to the backend follows without being awaited.
    QCoro::Task<> saveProgress(HistoryProgressWrite write);

    // The most recently played row of the item among its aliases; none for "default" or a blank id.
    QCoro::Task<std::optional<PlaybackProgressData>> getProgress(QString itemId, QString itemType, QString profileId);
    // Runs on the database thread: what getProgress answers, for a local profile id.
    static std::optional<PlaybackProgressData> latestProgressOf(DbSession &session, qint64 profileId, const QString &itemId,
                                                                const QString &itemType);
    // Unwatched rows of every type, newest first; a limit below 1 means all.
    QCoro::Task<std::vector<PlaybackProgressData>> getContinueWatching(QString profileId,
                                                                       std::optional<int> limit = std::nullopt);
    // The channels played last, newest first, at most `limit`; empty for "default".
    QCoro::Task<std::vector<PlaybackProgressData>> getRecentChannels(QString profileId, int limit);

    // The number of rows deleted: the item with all its aliases, or with an empty type the rows of every
    // type whose id is exactly `itemId`.
    QCoro::Task<qint64> removeFromHistory(QString itemId, QString itemType, QString profileId);
    // Puts back those of `rows` (read before a removal) that are gone since, and withdraws their removal
    // from the backend's queue; a row whose removal was already sent goes up again.
    QCoro::Task<> restoreRows(QString profileId, std::vector<PlaybackProgressData> rows);
    // Every episode row of the local series `seriesId`.
    QCoro::Task<> removeSeriesEpisodesFromProgress(QString profileId, qint64 seriesId);
    // The rows of one type, or of every type when `itemType` is empty; 0 for "default".
    QCoro::Task<qint64> clearHistory(QString profileId, QString itemType);

    static constexpr int kWatchedPageSize = 30;

    // No row: a watched row at position 0; a watched row at 0: removed; any other row: its watched
    // mark flips and its position stays.
    QCoro::Task<> toggleWatched(QString itemId, QString itemType, QString itemName, QString imageUrl, QString profileId,
                                std::optional<qint64> durationSeconds = std::nullopt);
    // Saves the item's row again with the mark; an item without a row is left alone.
    QCoro::Task<> setWatchedStatus(bool isWatched, QString itemId, QString itemType, QString profileId);
    // Marks the history rows of a local episode watched, or removes them; creates none.
    QCoro::Task<> applyEpisodeWatchedMark(qint64 episodeId, bool isWatched, QString profileId);
    // The watched movies played at or after `since`, newest first; a limit below 1 means all.
    QCoro::Task<std::vector<PlaybackProgressData>> getWatchedMoviesSince(QString profileId, std::optional<int> limit, QDateTime since);
    // Watched rows of one type, newest first, 30 from `offset`; empty for "default" or a blank type.
    QCoro::Task<std::vector<PlaybackProgressData>> getWatchedProgressPage(QString profileId, QString itemType, int offset);
    QCoro::Task<qint64> getWatchedProgressCount(QString profileId, QString itemType);
    // Every key under which a catalogue view may hold a watched item: row ids, stream addresses, TMDB,
    // source and guide ids, and the history's own ids. Without a type, every type.
    QCoro::Task<QSet<QString>> getWatchedItemIds(QString profileId, QString itemType = {});

    // The removal keys ("<TYPE>::<id>") waiting for the backend profile, in the order first queued.
    QStringList pendingRemovals(const QString &backendProfileId) const;
    // True when the sync inserted, updated or deleted local rows; never fails. `profileId` is a backend
    // profile id or a local id in decimal.
    QCoro::Task<bool> syncHistory(QString profileId);

    // Sends the queued removals of the backend profile in order until one must wait for later.
    QCoro::Task<> sendPendingRemovals(QString backendProfileId);

    // Completes once every push and removal pass started so far has ended.
    QCoro::Task<> drainBackgroundWork() { return m_background.drain(); }

private:
    // Rows about to be deleted, and the backend profile whose queue learns of them.
    struct Removal {
        std::vector<PlaybackProgressData> rows;
        std::optional<QString> backendProfileId;
        // Removal keys of the item's forms that the backend may hold besides those of the rows.
        QStringList otherForms;
    };

    // Queues the rows' removal keys, then deletes the rows; the number deleted.
    QCoro::Task<qint64> forget(const Removal &removal);

    void updatePendingRemovals(const QString &backendProfileId, const QStringList &add, const QStringList &drop);

    // The row as it now stands, pushed after the removals and pushes queued before it.
    struct Push {
        qint64 profileId = 0;
        QString profileIdText;
        QString backendProfileId;
        QString itemType;
        QString itemId;
        std::optional<qint64> expectedVersion;
        // A sync's push of a state it joined yields to a newer one on the backend, which the next sync
        // then joins.
        VersionedSyncWire::OnConflict onConflict = VersionedSyncWire::OnConflict::resend;
    };
    static QJsonObject entryOf(const PlaybackProgressData &row);
    void startPush(Push push);
    // Whether the backend holds the row's entry now: the push was taken, or it yielded to a newer state.
    QCoro::Task<bool> pushRow(Push push);
    // A sync's kept entries go up, then the forms folded into them are withdrawn, once every one of them
    // is on the account: a home that syncs meanwhile finds each item under one form or the other.
    void startKeptPushes(const QString &backendProfileId, std::vector<Push> pushes, QStringList retired);
    QCoro::Task<> pushKeptThenRetire(QString backendProfileId, std::vector<Push> pushes, QStringList retired);
    void startRemovalPass(const QString &backendProfileId);
    QCoro::Task<> adoptRetiredIds(qint64 localProfileId, QString backendProfileId);
    QCoro::Task<> removalPass(QString backendProfileId);

    AppDatabase &m_db;
    PreferencesStore &m_preferences;
    const Clock &m_clock;
    HistoryBackendClient *m_backend;
    // One chain per backend profile: a push and a removal are never on the wire at the same time.
    KeyedSerialQueue<QString> m_backendWork;
    // Removal keys of the items saved or removed, by local profile id in decimal, while a sync runs.
    LocalWriteLedger m_writes;
    BackgroundWork m_background;
};
