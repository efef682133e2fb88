#pragma once

// The one owner of the user's sources and of everything loaded from them. Its write side adds,
// re-syncs, edits and deletes sources, imports M3U playlists, loads Xtream portals category by category
// and materialises the catalogue at start-up; its read side (queries/) answers every list, count,
// search and lookup of the catalogue, sharing the write side's Xtream caches.
#include "core/database/app_database.h"
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "features/playlist/data/import/import_tmdb_scans.h"
#include "features/playlist/data/import/m3u_import_run.h"
#include "features/playlist/data/import/refresh_control.h"
#include "features/playlist/data/import/startup_materialization_plan.h"
#include "features/playlist/data/import/startup_materialization_run.h"
#include "features/playlist/data/m3u/m3u_parser.h"
#include "features/playlist/data/playlist_backend_sync.h"
#include "features/playlist/data/playlist_epg_url_sync.h"
#include "features/playlist/data/playlist_guide_url_reconciler.h"
#include "features/playlist/data/playlist_metadata_store.h"
#include "features/playlist/data/playlist_row_store.h"
#include "features/playlist/data/playlist_source_health.h"
#include "features/playlist/data/queries/catalog_read_side.h"
#include "features/playlist/data/series/series_organizer.h"
#include "features/playlist/data/writing/catalog_known_keys.h"
#include "features/playlist/data/writing/catalog_reconciler.h"
#include "features/playlist/data/writing/content_carry_over.h"
#include "features/playlist/data/writing/fts_trigger_switch.h"
#include "features/playlist/data/writing/live_channel_writer.h"
#include "features/playlist/data/writing/movie_writer.h"
#include "features/playlist/data/writing/playlist_content_cleaner.h"
#include "features/playlist/data/writing/series_item_writer.h"
#include "features/playlist/data/xtream/xtream_catalog.h"
#include "features/playlist/data/xtream/xtream_guide_fallback.h"
#include "features/playlist/data/xtream/xtream_live_page_loader.h"
#include "features/playlist/data/xtream/xtream_parser.h"

#include <QObject>

class PreferencesStore;
class PlaylistResourceProxy;

class PlaylistRepository : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        AppDatabase &db;
        // The shared client that BackendApiClient configured.
        HttpClient &backend;
        PlaylistTmdbScans *tmdb = nullptr;
        PlaylistGuideServices *guide = nullptr;
        SessionTokens *session = nullptr;
        // The transport of the "playlistHttpClient": provider requests never carry backend headers.
        std::shared_ptr<HttpTransport> providerTransport;
        PlaylistResourceProxy *resourceProxy = nullptr;
        PreferencesStore &preferences;
        Clock &clock = Clock::system();
        // How fast a source's lists must arrive.
        DownloadPaceLimits sourcePace = {};
    };

    explicit PlaylistRepository(Dependencies dependencies, QObject *parent = nullptr);
    ~PlaylistRepository() override;

    static QString buildPlaylistKey(qint64 profileId, const QString &type, const QString &url,
                                    const std::optional<QString> &username = std::nullopt);

    // Source rows.
    QCoro::Task<std::optional<Playlist>> getPlaylistById(qint64 playlistId) { return m_rows.getPlaylistById(playlistId); }
    QCoro::Task<QList<Playlist>> getAllPlaylists(qint64 profileId) { return m_rows.getAllPlaylists(profileId); }
    QCoro::Task<std::vector<PlaylistRecord>> getXtreamPlaylists(std::optional<qint64> profileId) { return m_rows.getXtreamPlaylists(profileId); }
    QCoro::Task<bool> hasXtreamPlaylists() { return m_rows.hasXtreamPlaylists(); }
    QCoro::Task<bool> hasAnyChannelsForPlaylist(qint64 playlistId) { return m_rows.hasAnyChannels(playlistId); }
    QCoro::Task<bool> hasAnyContentForPlaylist(qint64 playlistId) { return m_rows.hasAnyContent(playlistId); }
    QCoro::Task<PlaylistContentStats> getPlaylistContentStats(qint64 playlistId) { return m_rows.contentStats(playlistId); }
    void invalidatePlaylistCacheEntry(qint64 playlistId) { m_rows.invalidate(playlistId); }
    void invalidateEntirePlaylistCache() { m_rows.clearCache(); }

    // Adding, re-syncing, editing and deleting sources. An add of a source the profile already has
    // adopts the stored row and brings its name and settings up to the added ones (the account's
    // sync relies on it); `hasStoredSource` lets a caller refuse such an add before it changes anything.
    QCoro::Task<bool> hasStoredSource(qint64 profileId, QString type, QString url, std::optional<QString> username = std::nullopt);
    struct M3uAdd {
        QString name;
        QString url;
        qint64 profileId = 0;
        std::optional<QString> epgUrl;
        std::optional<QString> userAgent;
        std::optional<QString> backendId;
        bool keepOnLoadFailure = false;
        PlaylistProgressCallback onProgress;
        // Stops the add; what it stored is taken back (RefreshCancelledException).
        CancelToken cancel;
    };
    QCoro::Task<Playlist> addM3UPlaylist(M3uAdd add);

    struct XtreamAdd {
        XtreamBootstrapMode bootstrapMode = XtreamBootstrapMode::full;
        QString reason;
        QString name;
        QString password;
        qint64 profileId = 0;
        QString url;
        QString username;
        std::optional<QString> backendId;
        std::optional<QString> clientMutationId;
        bool keepOnLoadFailure = false;
        PlaylistProgressCallback onProgress;
        bool waitForBackendQueue = false;
        // Stops the add; what it stored, in the account too, is taken back (RefreshCancelledException).
        CancelToken cancel;
    };
    QCoro::Task<Playlist> addXtreamPlaylist(XtreamAdd add);

    QCoro::Task<> syncPlaylist(qint64 playlistId, QString caller, bool force = false,
                               XtreamBootstrapMode xtreamBootstrapMode = XtreamBootstrapMode::full);
    // The refresh the user asks for: the same re-sync, with the push to the account awaited. Gives
    // false when the source was refreshed but the account could not take it.
    // `control` follows it and may stop it before it writes (RefreshCancelledException).
    QCoro::Task<bool> refreshSavingToAccount(qint64 playlistId, QString caller, RefreshControl control = {});
    // True when the source was re-synced, false when only its name was written.
    QCoro::Task<bool> updateM3UPlaylist(qint64 playlistId, QString name, QString url, std::optional<QString> epgUrl);
    QCoro::Task<> saveM3uPlaylistEdit(qint64 playlistId, QString name, QString url, std::optional<QString> epgUrl);
    struct XtreamEdit {
        qint64 playlistId = 0;
        QString name;
        QString password;
        QString url;
        QString reason;
        QString username;
        XtreamBootstrapMode bootstrapMode = XtreamBootstrapMode::full;
        bool replacesServerPlaylist = true;
    };
    QCoro::Task<bool> updateXtreamPlaylist(XtreamEdit edit);
    QCoro::Task<> deletePlaylist(qint64 playlistId);
    // A source that the server deleted: its content, row and caches go; nothing is sent to the backend
    // and its guide sources are left to the caller.
    QCoro::Task<> removeServerDeletedPlaylist(qint64 playlistId);
    QCoro::Task<> clearContentCacheForContentType(QString contentType, qint64 profileId);
    // Starts a refresh, one source after the other, of the profile's M3U sources: their rows purged
    // with a hidden category come back only so, where an Xtream category's come back through its lazy
    // loader. A failing source is logged and the next one refreshed all the same.
    void refreshListSourcesInBackground(qint64 profileId, QString caller);

    // Reachability of a stored source, and whether a new link leads to a playlist; never fail.
    QCoro::Task<PlaylistSourceHealthResult> checkPlaylistSourceHealth(Playlist playlist,
                                                                      std::chrono::milliseconds timeout = PlaylistSourceHealthChecker::kDefaultTimeout)
    {
        return m_health.checkPlaylistSourceHealth(std::move(playlist), timeout);
    }
    QCoro::Task<PlaylistSourceHealthResult> checkNewM3uLink(Playlist playlist, CancelToken cancelToken)
    {
        return m_health.checkNewM3uLink(std::move(playlist), std::move(cancelToken));
    }

    // Start-up materialisation.
    QCoro::Task<bool> hasLocalContentForProfile(qint64 profileId) { return m_planner->hasLocalContentForProfile(profileId); }
    QCoro::Task<StartupReadinessReport> assessStartupReadiness(qint64 profileId, bool vodNavigationUsesCatalogV2)
    {
        return m_planner->assessStartupReadiness(profileId, vodNavigationUsesCatalogV2);
    }
    QCoro::Task<StartupMaterializationPlan> buildStartupMaterializationPlan(qint64 profileId, bool vodNavigationUsesCatalogV2)
    {
        return m_planner->buildStartupMaterializationPlan(profileId, vodNavigationUsesCatalogV2);
    }
    QCoro::Task<> materializeStartupCatalog(StartupMaterializationEvent onEvent, StartupMaterializationPlan plan)
    {
        return m_materialization->materializeStartupCatalog(std::move(onEvent), std::move(plan));
    }

    // Full-text upkeep, for the start-up sequence.
    QCoro::Task<> rebuildFtsIndexes() { return m_fts.rebuildIndexes(); }
    QCoro::Task<bool> hasAllFtsSyncTriggers() { return m_fts.hasAllSyncTriggers(); }

    // The guide side: each source's guide source, the Xtream guide kept fresh, and the guide URL of M3U
    // sources kept in step with the backend.
    QCoro::Task<> reloadXtreamEpgForPlaylist(PlaylistRecord row) { return m_xtream->guide().reloadForPlaylist(std::move(row)); }
    // At most once an hour per profile; true when a reload of stale sources ran.
    QCoro::Task<bool> reloadStaleEpgSources(qint64 profileId, std::function<bool()> shouldContinue = {})
    {
        return m_xtream->guide().reloadStaleEpgSources(profileId, std::move(shouldContinue));
    }
    // True when guide data was reloaded or newly loaded for the live view.
    QCoro::Task<bool> warmXtreamLivePresentationData(std::optional<QSet<QString>> hiddenGroups, bool forceReload, qint64 profileId,
                                                     std::function<bool()> isCurrent);
    // Before a page of the live list: true when a category was loaded for it.
    QCoro::Task<bool> ensureXtreamLiveChannelsLoaded(XtreamLivePageLoader::PageNeed need) { return m_livePages->ensureLoaded(std::move(need)); }
    // Recomputes live channel names from their uncleaned names; gives how many changed.
    QCoro::Task<int> restoreLiveChannelNames(ChannelCleanRules rules);
    QCoro::Task<QList<qint64>> loadXtreamFallbackProgramsForSource(qint64 guideSourceId, PlaylistGuideServices::ChannelLoadProgress onProgress,
                                                                   qint64 playlistId)
    {
        return m_guideFallback->loadForSource(guideSourceId, std::move(onProgress), playlistId);
    }
    QCoro::Task<bool> pushM3uEpgUrlChange(PlaylistRecord row) { return m_backendSync.pushM3uEpgUrlChange(std::move(row)); }
    // The guide URL reconciliation that the account sync runs for each pulled M3U source.
    PlaylistGuideUrlSync &guideUrlSync() { return m_guideUrlSync; }

    // Backend copies.
    SharedTask<> flushPendingPlaylistReplacements(QString backendProfileId)
    {
        return m_backendSync.flushPendingReplacements(std::move(backendProfileId));
    }
    // The awaited first push of a source that the server does not know yet; gives the id written as its
    // backend id. Failures are thrown.
    QCoro::Task<std::optional<QString>> pushUnknownSourceToServer(qint64 playlistId, QString backendProfileId)
    {
        return m_backendSync.pushUnknownSource(playlistId, std::move(backendProfileId));
    }

    // Completes once the background work started by the repository (backend pushes, TMDB scans,
    // prefetches) has ended; the owner awaits it before the repository goes.
    QCoro::Task<> drainBackgroundWork() { return m_background.drain(); }

    // Called after the popular TMDB scans of an import.
    std::function<void()> &onPopularScansComplete() { return m_tmdbScans.onPopularScansComplete; }

    XtreamCatalog &xtream() { return *m_xtream; }
    PlaylistRowStore &rows() { return m_rows; }
    M3uImportRun &m3uImport() { return m_import; }
    PlaylistContentCleaner &contentCleaner() { return m_cleaner; }
    PlaylistMetadataStore &metadata() { return m_metadata; }
    FtsTriggerSwitch &fts() { return m_fts; }

    // Live channels: plain pages, counts, groups and lookups.
    QCoro::Task<QList<Channel>> getLiveChannelsPaginated(LiveChannelPageRequest request) { return m_reads->live.getLiveChannelsPaginated(std::move(request)); }
    LiveChannelTextSearch &liveTextSearch() { return m_reads->live.textSearch(); }
    QCoro::Task<qint64> getLiveChannelsCount(QSet<QString> hiddenGroups, QString group, QStringList groupsIn, qint64 profileId, QString search)
    {
        return m_reads->live.getLiveChannelsCount(std::move(hiddenGroups), std::move(group), std::move(groupsIn), profileId, std::move(search));
    }
    QCoro::Task<QStringList> getAllGroups(std::optional<qint64> profileId) { return m_reads->live.getAllGroups(profileId); }
    QCoro::Task<std::optional<Channel>> getChannelById(qint64 channelId) { return m_reads->live.getChannelById(channelId); }
    // Give the active profile: without it these read the rows of every profile.
    QCoro::Task<QList<Channel>> getChannelsPaginated(std::optional<qint64> profileId = std::nullopt)
    {
        return m_reads->live.getChannelsPaginated(profileId);
    }
    QCoro::Task<QList<Channel>> getChannelsByGroup(QString group, std::optional<qint64> profileId = std::nullopt)
    {
        return m_reads->live.getChannelsByGroup(std::move(group), profileId);
    }
    QCoro::Task<QList<Channel>> getAllChannels(std::optional<qint64> profileId = std::nullopt) { return m_reads->live.getAllChannels(profileId); }
    QCoro::Task<bool> hasAnyLiveChannels(std::optional<qint64> profileId) { return m_reads->live.hasAnyLiveChannels(profileId); }
    QCoro::Task<QHash<QString, QStringList>> getLiveChannelRawNamesByGroup(QSet<QString> groups, qint64 profileId)
    {
        return m_reads->live.getLiveChannelRawNamesByGroup(std::move(groups), profileId);
    }

    // Live channel lists of the browser: one entry per channel name or merged channel.
    QCoro::Task<QList<AggregatedChannel>> getAggregatedLiveChannelsPaginated(AggregatedLiveRequest request)
    {
        return m_reads->livePages.getAggregatedLiveChannelsPaginated(std::move(request));
    }
    QCoro::Task<qint64> getAggregatedLiveChannelsCount(AggregatedLiveRequest request)
    {
        return m_reads->livePages.getAggregatedLiveChannelsCount(std::move(request));
    }
    QCoro::Task<QList<Channel>> getChannelVariants(QString name, QString group, QString titleToClean, std::optional<QStringList> mergedGroupNames,
                                                   std::optional<qint64> profileId)
    {
        return m_reads->liveVariants.getChannelVariants(std::move(name), std::move(group), std::move(titleToClean), std::move(mergedGroupNames),
                                                        profileId);
    }
    QCoro::Task<QList<Channel>> getMergedChannelVersions(QSet<QString> hiddenGroups, std::optional<qint64> profileId, qint64 firstChannelId)
    {
        return m_reads->liveVariants.getMergedChannelVersions(std::move(hiddenGroups), profileId, firstChannelId);
    }

    // Movies.
    QCoro::Task<QList<MovieItem>> getMovieItemsPaginated(TitleListRequest request) { return m_reads->movies.getMovieItemsPaginated(std::move(request)); }
    MovieTextSearch &movieTextSearch() { return m_reads->movies.textSearch(); }
    QCoro::Task<QList<Channel>> getMoviesPaginated(TitleListRequest request) { return m_reads->movies.getMoviesPaginated(std::move(request)); }
    QCoro::Task<qint64> getMoviesCount(QSet<QString> excludedGroups, QString group, qint64 profileId, QString search)
    {
        return m_reads->movies.getMoviesCount(std::move(excludedGroups), std::move(group), profileId, std::move(search));
    }
    QCoro::Task<qint64> getMovieItemsCount(TitleListRequest request) { return m_reads->movies.getMovieItemsCount(std::move(request)); }
    QCoro::Task<QStringList> getMovieGroups(std::optional<qint64> profileId) { return m_reads->movies.getMovieGroups(profileId); }
    QCoro::Task<QList<MovieItem>> getM3UMovieItemsPaginated(QSet<QString> excludedGroups, int limit, int offset, qint64 profileId,
                                                            ChannelSortOption sort, QString group = {}, QString search = {})
    {
        return m_reads->movies.getM3UMovieItemsPaginated(std::move(excludedGroups), limit, offset, profileId, sort, std::move(group),
                                                         std::move(search));
    }
    QCoro::Task<QStringList> getM3UMovieGroups(qint64 profileId) { return m_reads->movies.getM3UMovieGroups(profileId); }
    QCoro::Task<bool> hasAnyMovies(std::optional<qint64> profileId) { return m_reads->movies.hasAnyMovies(profileId); }

    // Series.
    QCoro::Task<std::vector<SeriesData>> getSeriesPaginated(TitleListRequest request) { return m_reads->series.getSeriesPaginated(std::move(request)); }
    QCoro::Task<qint64> getSeriesCount(QSet<QString> excludedGroups, QString group, qint64 profileId, QString search)
    {
        return m_reads->series.getSeriesCount(std::move(excludedGroups), std::move(group), profileId, std::move(search));
    }
    QCoro::Task<qint64> getSeriesItemsCount(TitleListRequest request) { return m_reads->series.getSeriesItemsCount(std::move(request)); }
    QCoro::Task<QStringList> getSeriesGroups(std::optional<qint64> profileId) { return m_reads->series.getSeriesGroups(profileId); }
    QCoro::Task<std::vector<SeriesData>> getM3USeriesPaginated(QSet<QString> excludedGroups, int limit, int offset, qint64 profileId,
                                                               ChannelSortOption sort, QString group = {}, QString search = {})
    {
        return m_reads->series.getM3USeriesPaginated(std::move(excludedGroups), limit, offset, profileId, sort, std::move(group),
                                                     std::move(search));
    }
    QCoro::Task<QStringList> getM3USeriesGroups(qint64 profileId) { return m_reads->series.getM3USeriesGroups(profileId); }
    QCoro::Task<bool> hasAnySeries(std::optional<qint64> profileId) { return m_reads->series.hasAnySeries(profileId); }
    SeriesRepository &seriesRepository() { return m_seriesRepository; }

    // Lookups and versions of one title.
    QCoro::Task<QList<MovieItem>> getMovieItemsByIdsOrUrls(MovieLookup lookup) { return m_reads->lookups.getMovieItemsByIdsOrUrls(std::move(lookup)); }
    QCoro::Task<std::optional<MovieItem>> getMovieItemById(qint64 movieId) { return m_reads->lookups.getMovieItemById(movieId); }
    QCoro::Task<std::optional<Movie>> getFullMovieById(qint64 movieId) { return m_reads->lookups.getFullMovieById(movieId); }
    QCoro::Task<QList<MovieItem>> getMovieVariants(QString tmdbId, qint64 profileId, QSet<QString> excludedGroups = {})
    {
        return m_reads->lookups.getMovieVariants(std::move(tmdbId), profileId, std::move(excludedGroups));
    }
    QCoro::Task<std::vector<SeriesData>> getSeriesByIds(QSet<qint64> ids, qint64 profileId) { return m_reads->lookups.getSeriesByIds(std::move(ids), profileId); }
    QCoro::Task<std::vector<SeriesData>> getSeriesByLookup(SeriesLookup lookup) { return m_reads->lookups.getSeriesByLookup(std::move(lookup)); }
    QCoro::Task<std::vector<SeriesData>> getSeriesVariants(QString tmdbId, qint64 profileId, std::optional<QString> fallbackTitle = std::nullopt)
    {
        return m_reads->lookups.getSeriesVariants(std::move(tmdbId), profileId, std::move(fallbackTitle));
    }

    // Counts the committed writes of the catalogue tables; the read side's memos and caches compare them.
    CatalogWriteRevisions &writeRevisions() { return m_revisions; }
    qint64 liveMergeInputWrites() const { return m_revisions.liveMergeInput(); }
    qint64 movieWrites() const { return m_revisions.movies(); }
    qint64 seriesWrites() const { return m_revisions.series(); }

private:
    using Flight = SharedTask<>;
    SharedTask<Playlist> runAddOnce(const QString &key, std::function<QCoro::Task<Playlist>()> add);
    Flight runParseOnce(qint64 playlistId, std::function<QCoro::Task<>()> parse);

    QCoro::Task<Playlist> addM3uOnce(M3uAdd add);
    QCoro::Task<Playlist> addXtreamOnce(XtreamAdd add);
    QCoro::Task<qint64> resolveExistingProfileId(qint64 profileId);
    QCoro::Task<std::optional<PlaylistRecord>> findExistingPlaylist(qint64 profileId, QString type, QString url,
                                                                    std::optional<QString> username);
    struct ExistingUpdate {
        QString name;
        std::optional<QString> epgUrl;
        std::optional<QString> password;
        std::optional<QString> userAgent;
        std::optional<QString> username;
    };
    QCoro::Task<> updateExistingPlaylistIfNeeded(PlaylistRecord row, ExistingUpdate update);
    QCoro::Task<Playlist> adoptExisting(PlaylistRecord row, std::optional<QString> backendId);
    QCoro::Task<> rollBackFailedAdd(qint64 playlistId, std::exception_ptr error, bool keepOnLoadFailure);
    QCoro::Task<> writeBackendId(qint64 playlistId, QString backendId);
    QCoro::Task<> registerGuideForRow(qint64 playlistId);

    // Runs `body` under the source's single flight; a failure is recorded, then thrown.
    QCoro::Task<> runResync(qint64 playlistId, std::function<QCoro::Task<>()> body);
    // With `accountSaved`, the push to the account is awaited and its outcome stored there.
    QCoro::Task<> resyncBody(qint64 playlistId, QString caller, bool force, XtreamBootstrapMode mode,
                             std::shared_ptr<bool> accountSaved = nullptr, RefreshControl control = {});
    QCoro::Task<> resyncXtream(const Playlist &playlist, XtreamBootstrapMode mode, RefreshControl control);
    QCoro::Task<> refreshListSources(qint64 profileId, QString caller);
    QCoro::Task<> afterFailedResync(qint64 playlistId, std::exception_ptr error);
    QCoro::Task<> removeLocally(qint64 playlistId);
    // What the repository holds in memory and in the preferences about a source whose rows went.
    void forgetSourceState(qint64 playlistId);
    // The guide sources the row registered for itself; a failure is only logged.
    QCoro::Task<> releaseGuideSources(std::optional<PlaylistRecord> row);
    QCoro::Task<> recordLoadErrorIfEmpty(qint64 playlistId, std::exception_ptr error);
    QCoro::Task<bool> writeSourceEdit(PlaylistRecord row, PlaylistsCompanion edit, bool replacesServerPlaylist);
    QCoro::Task<> renamePlaylist(PlaylistRecord row, QString name);

    BackgroundWork m_background;
    AppDatabase &m_db;
    PreferencesStore &m_preferences;
    Clock &m_clock;
    PlaylistGuideServices *m_guide;
    M3UParser m_m3uParser;
    XtreamParser m_xtreamParser;
    ParserM3uReader m_m3uReader;
    SeriesRepository m_seriesRepository;
    SeriesOrganizer m_seriesOrganizer;
    PlaylistRowStore m_rows;
    PlaylistMetadataStore m_metadata;
    CatalogKnownKeys m_knownKeys;
    XtreamFetchQueue m_fetchQueue;
    FtsTriggerSwitch m_fts;
    PlaylistContentCleaner m_cleaner;
    ContentCarryOver m_carryOver;
    LiveChannelWriter m_liveWriter;
    MovieWriter m_movieWriter;
    SeriesItemWriter m_seriesWriter;
    CatalogReconciler m_reconciler;
    ImportTmdbScans m_tmdbScans;
    M3uImportRun m_import;
    PlaylistBackendSync m_backendSync;
    PlaylistSourceHealthChecker m_health;
    std::unique_ptr<XtreamCatalog> m_xtream;
    std::unique_ptr<StartupMaterializationPlanner> m_planner;
    std::unique_ptr<StartupMaterializationRun> m_materialization;
    SingleFlight<QString, Playlist> m_addsInFlight;
    SingleFlight<qint64> m_parsesInFlight;
    CatalogWriteRevisions m_revisions;
    std::unique_ptr<CatalogReadSide> m_reads;
    std::unique_ptr<XtreamLivePageLoader> m_livePages;
    std::unique_ptr<XtreamGuideFallback> m_guideFallback;
    PlaylistGuideUrlReconciler m_guideUrlSync;
};
