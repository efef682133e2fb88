#pragma once

// The guide sources (XMLTV addresses) of every profile, and the only way into guide reloads. A source is
// added by hand or follows a playlist; this is the only writer of `epg_sources`. It lists and watches a
// profile's sources in priority order, saves, deletes, reorders and enables them; reloads one source, a
// subset or all under their rules (one reload per source at a time, a cooldown after a failure, an
// automatic-retry block after a size limit, freshness and retry timing); keeps the playlist-linked
// sources in step with their playlists; and mirrors every source to the account (pushes queued per
// profile, deletions kept as tombstones, a pull by cursor).
#include "core/concurrency/background_task.h"
#include "core/database/app_database.h"
#include "core/database/tables/epg_source_tombstones_table.h"
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "core/services/perf_trace.h"
#include "core/sync/local_write_ledger.h"
#include "domain/guide/epg_reload_failure.h"
#include "features/epg/data/sources/epg_source_suppression.h"
#include "features/epg/data/sources/epg_sources_watch.h"
#include "features/epg/domain/epg_auto_source_snapshot.h"
#include "features/epg/services/epg_health_reporter.h"
#include "features/playlist/data/keyed_serial_queue.h"
#include "features/playlist/data/playlist_collaborators.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

class EpgRepository;
class PreferencesStore;

class EpgSourcesRepository : public QObject, public PlaylistGuideServices {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kFailureCooldown{300};
    static constexpr std::chrono::hours kFreshFor{24};
    static constexpr std::chrono::hours kAutomaticRetryInterval{24};
    static inline const QString kLinkedPlaylistGone = QStringLiteral("EPG_SOURCE_LINKED_PLAYLIST_GONE");

    struct Dependencies {
        AppDatabase &db;
        SessionTokens &session;
        // The shared client that BackendApiClient configured.
        HttpClient &backend;
        EpgRepository &guide;
        EpgHealthReporter &health;
        PreferencesStore &preferences;
        Clock &clock = Clock::system();
    };

    // What the reloads ask of the playlist side, attached once the playlist repository exists.
    struct PlaylistSide {
        // The Xtream portal's own listings of a playlist-linked source whose XMLTV failed.
        std::function<QCoro::Task<QList<qint64>>(qint64 sourceId, ChannelLoadProgress onProgress, qint64 playlistId)>
            loadXtreamFallback;
        std::function<void(qint64 playlistId)> invalidatePlaylistCache;
    };

    struct SourceEdit {
        qint64 profileId = 0;
        QString name;
        QString url;
        std::optional<QString> userAgent;
        bool enabled = true;
        // Absent or below 1: a new source.
        std::optional<qint64> id;
    };

    explicit EpgSourcesRepository(Dependencies dependencies, QObject *parent = nullptr);
    ~EpgSourcesRepository() override;

    void attachPlaylistSide(PlaylistSide side) { m_playlists = std::move(side); }

    // The store.
    QCoro::Task<QList<EpgSource>> getSources(qint64 profileId, bool includeDisabled = true) override;
    std::unique_ptr<EpgSourcesWatch> watchSources(qint64 profileId);
    // Throws std::invalid_argument for a profile below 1 or a blank name or address, StateError for a
    // missing or playlist-linked source.
    QCoro::Task<EpgSource> saveSource(SourceEdit edit);
    // A playlist-linked source that the caller knows as such is hidden, not deleted.
    QCoro::Task<> deleteSource(qint64 sourceId, bool isAutoManaged);
    QCoro::Task<> reorderSources(QList<qint64> sourceIds, qint64 profileId);
    QCoro::Task<> setSourceEnabled(qint64 sourceId, bool enabled);

    // Reloads.
    QCoro::Task<> reloadEpgSource(qint64 sourceId, EpgTelemetryTrigger why, EpgReloadTrigger who, bool force = false) override;
    QCoro::Task<> reloadEpgSources(qint64 profileId, QSet<qint64> sourceIds, EpgTelemetryTrigger why, bool force = false) override;
    // Throws EpgSourcesReloadException when sources failed; the others keep their new programmes.
    QCoro::Task<> reloadAllEpgSources(qint64 profileId, EpgTelemetryTrigger why, EpgReloadTrigger who, bool force = false) override;
    QCoro::Task<bool> isFreshForAutomaticReload(EpgSource source) override;
    QCoro::Task<> markAutomaticRetry(QList<qint64> sourceIds, QDateTime at) override;
    std::optional<QDateTime> lastAutomaticRetryAt(qint64 sourceId) const override;
    bool isDueForAutomaticRetry(qint64 sourceId) const override;
    bool isReloading() const { return m_activeReloads > 0; }
    const QHash<qint64, EpgChannelLoadProgress> &channelLoadProgress() const { return m_channelLoadProgress; }

    // Playlist-linked sources.
    QCoro::Task<std::optional<EpgSource>> upsertAutoManagedSourceForPlaylistRow(PlaylistRecord playlist, QString originType,
                                                                                std::optional<QString> guideUrl,
                                                                                std::optional<QString> userAgent) override;
    QCoro::Task<std::optional<EpgSource>> findSourceForPlaylist(PlaylistRecord playlist) override;
    QCoro::Task<> releaseAutoManagedSourcesForPlaylist(PlaylistRecord playlist, bool allowTombstones) override;
    QCoro::Task<> anchorSourcesToReplacement(PlaylistRecord playlist, QSet<QString> previousBackendIds) override;

    // The pull of the account sync; true when local rows changed or local-only rows were pushed.
    QCoro::Task<bool> syncEpgSources(QString backendProfileId, QString accessToken);

    QCoro::Task<> loadEpg(QString guideUrl, qint64 profileId, std::optional<QString> userAgent) override;
    QCoro::Task<QList<qint64>> replaceSourcePrograms(qint64 sourceId, qint64 profileId, ProgramsByChannel programs,
                                                     QSet<qint64> keptChannelIds) override;

    // Completes once the pushes and reports started in the background have ended.
    QCoro::Task<> drainBackgroundWork() { return m_background.drain(); }

    static EpgSource sourceFromDb(const EpgSourceRecord &row);
    // The sorted names of the address's query parameters ("none", or "invalid" for no URI); never a value.
    static QString safeQueryKeys(const QString &url);

signals:
    void isReloadingChanged(bool reloading);
    void channelLoadProgressChanged();

private:
    class ReloadTracking;
    friend class ReloadTracking;

    // Rows.
    QCoro::Task<std::optional<EpgSourceRecord>> getSourceRow(qint64 sourceId);
    QCoro::Task<std::vector<EpgSourceRecord>> profileRows(qint64 profileId, bool enabledOnly);
    QCoro::Task<qint64> nextPriority(qint64 profileId);
    QCoro::Task<QSet<qint64>> clearSourcePrograms(const EpgSourceRecord &row);
    QCoro::Task<> rebuildMerged(qint64 profileId, QSet<qint64> channelIds);
    // Deletes one row (with a tombstone when wanted and it has a backend id); gives the channels that lost
    // programmes. The caller rebuilds the merged programmes.
    QCoro::Task<QSet<qint64>> deleteSourceRow(EpgSourceRecord row, bool tombstoneWanted);
    QDateTime now() const { return m_clock.now(); }
    void startPush(qint64 profileId, qint64 sourceId);
    // A source the user configured reaches the account even when its reload fails; the failure still
    // reaches the caller.
    QCoro::Task<> reloadThenPush(qint64 profileId, qint64 sourceId);
    QCoro::Task<> pushInBackground(qint64 profileId, qint64 sourceId);
    QCoro::Task<> runWatch(QPointer<EpgSourcesWatch> target, qint64 profileId);
    void startPendingDeletes(qint64 profileId);

    // Lifecycle of playlist-linked rows.
    QCoro::Task<> ensureMigratedForProfile(qint64 profileId);
    QCoro::Task<> reconcileProfile(qint64 profileId);
    QCoro::Task<EpgAutoSourceSnapshot> loadLifecycleSnapshot(qint64 profileId);
    QCoro::Task<std::optional<EpgSourceRecord>> resolvePlaylistSource(PlaylistRecord playlist, QString originType,
                                                                      std::optional<QString> guideUrl,
                                                                      std::optional<QString> userAgent);
    QCoro::Task<EpgSourceRecord> applyPlaylistToSource(EpgSourceRecord row, PlaylistRecord playlist, QString address,
                                                       QString originType, std::optional<QString> userAgent);
    QCoro::Task<> reanchor(EpgSourceRecord row, PlaylistRecord playlist, bool push);
    QCoro::Task<> releaseSources(EpgAutoSourceSnapshot snapshot, PlaylistRecord playlist, bool allowTombstones);
    QCoro::Task<> releaseUnderLock(PlaylistRecord playlist, bool allowTombstones);
    QCoro::Task<QList<qint64>> reanchorToReplacement(PlaylistRecord playlist, QString newBackendId, QSet<QString> previous);
    QCoro::Task<> dropSourceOfGonePlaylist(EpgSourceRecord row);
    QCoro::Task<> dropSourceOfGonePlaylistUnderLock(qint64 sourceId);

    // Reloads.
    QCoro::Task<QSet<qint64>> reloadEpgSourceShared(qint64 sourceId, bool deferMerge, bool force, EpgTelemetryTrigger why,
                                                    EpgReloadTrigger who);
    QCoro::Task<QSet<qint64>> reloadEpgSourceInternal(qint64 sourceId, bool deferMerge, bool force, EpgTelemetryTrigger why,
                                                      EpgReloadTrigger who);
    QCoro::Task<QSet<qint64>> importSource(EpgSourceRecord row, bool force, QElapsedTimer elapsed, EpgTelemetryTrigger why,
                                           EpgReloadTrigger who, bool deferMerge);
    QCoro::Task<QSet<qint64>> loadXtreamFallback(EpgSourceRecord row, std::exception_ptr failure);
    QCoro::Task<> recordReloadFailure(qint64 sourceId, std::exception_ptr failure, QElapsedTimer elapsed, bool force,
                                      EpgTelemetryTrigger why, EpgReloadTrigger who);
    QCoro::Task<> reloadEnabledSources(qint64 profileId, bool force, EpgTelemetryTrigger why, EpgReloadTrigger who,
                                       std::optional<QSet<qint64>> onlySourceIds);
    QCoro::Task<std::optional<QString>> automaticRetryBlockedReason(qint64 sourceId);
    QCoro::Task<> recordLoadFailure(qint64 sourceId, std::optional<QString> blockReason);
    QCoro::Task<> updateReloadMetadata(std::optional<QString> etag, std::optional<QString> lastModified, QDateTime loadedAt,
                                       qint64 sourceId);
    QCoro::Task<> reportHealthSnapshot(qint64 durationMs, int httpStatus, EpgHealthOutcome outcome, EpgSourceRecord row,
                                       EpgTelemetryTrigger why);
    void traceReload(const QString &eventWord, qint64 sourceId, EpgReloadTrigger who, bool force, const PerfMeta &extra = {});
    void setChannelLoadProgress(qint64 sourceId, int loaded, int total);
    void clearChannelLoadProgress(qint64 sourceId);
    void beginReload();
    void endReload();

    // Backend copies.
    QCoro::Task<bool> syncSourceToBackend(qint64 profileId, qint64 sourceId, std::optional<QString> accessToken = std::nullopt);
    QCoro::Task<bool> pushSource(qint64 profileId, qint64 sourceId, std::optional<QString> accessToken);
    QCoro::Task<> syncPendingDeletes(qint64 profileId, std::optional<QString> accessToken = std::nullopt);
    QCoro::Task<> sendPendingDeletes(qint64 profileId, std::optional<QString> accessToken);
    QCoro::Task<> applyPushResponse(qint64 profileId, EpgSourceRecord pushed, QJsonObject answer);
    QCoro::Task<> removeDuplicateUnderLock(qint64 profileId, qint64 pushedId, QString backendId);
    QCoro::Task<> adoptServerVersion(EpgSourceRecord row, QJsonObject conflict);
    QCoro::Task<qint64> upsertRemoteSource(qint64 profileId, QJsonObject source, std::optional<qint64> localId = std::nullopt);
    QString tokenOr(const std::optional<QString> &accessToken) const;

    AppDatabase &m_db;
    SessionTokens &m_session;
    HttpClient &m_backend;
    EpgRepository &m_guide;
    EpgHealthReporter &m_health;
    PreferencesStore &m_preferences;
    Clock &m_clock;
    PlaylistSide m_playlists;
    EpgSourceSuppression m_suppression;

    SingleFlight<qint64> m_reconciliations;
    KeyedSerialQueue<qint64> m_lifecycleLocks;
    KeyedSerialQueue<qint64> m_pushQueues;
    RunningByKey<qint64, QSet<qint64>> m_reloadsInFlight;
    QHash<qint64, QDateTime> m_reloadCooldownUntil;
    int m_activeReloads = 0;
    QHash<qint64, EpgChannelLoadProgress> m_channelLoadProgress;
    BackgroundWork m_background;
    // The backend ids of the sources deleted here, by profile, while a sync runs.
    LocalWriteLedger m_deletes;
};
