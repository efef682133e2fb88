#pragma once

// Everything the repository loads from Xtream portals: the bootstrap of a source, its live, movie and
// series categories loaded on demand or all at once, the start-up loads, the freshness audit of what was
// loaded, and the forgetting of a source's in-memory state.
#include "features/playlist/data/xtream/xtream_catalog_resync.h"
#include "features/playlist/data/xtream/xtream_context.h"
#include "features/playlist/data/xtream/xtream_details_loader.h"
#include "features/playlist/data/xtream/xtream_guide_loader.h"
#include "features/playlist/data/xtream/xtream_live_catalog.h"
#include "features/playlist/data/xtream/xtream_on_demand_catalog.h"
#include "features/playlist/data/xtream/xtream_prefetch.h"
#include "features/playlist/providers/playlist_import_progress.h"

enum class XtreamBootstrapMode { none, startupLite, full };

QString xtreamBootstrapModeName(XtreamBootstrapMode mode);

class XtreamCatalog {
public:
    static constexpr int kLiveSeedTarget = 20;
    static constexpr int kLiveGroupAuditThreshold = 7;

    XtreamCatalog(XtreamContext context);

    XtreamContext &context() { return m_context; }
    XtreamLiveCatalog &live() { return m_live; }
    XtreamGuideLoader &guide() { return m_guideLoader; }
    XtreamOnDemandCatalog &movies() { return m_movies; }
    XtreamOnDemandCatalog &series() { return m_series; }
    XtreamDetailsLoader &details() { return m_details; }
    XtreamPrefetch &prefetch() { return m_prefetch; }
    XtreamLoadedCategories &loaded() { return m_context.loaded; }

    // Caches the live categories (the first portal request; its failure fails the bootstrap) and
    // registers the source's guide address. `stop` ends the request under way.
    QCoro::Task<> bootstrap(PlaylistRecord row, bool forceRefresh, PlaylistProgressCallback onProgress, CancelToken stop = {});
    QCoro::Task<> seedStartupLite(qint64 playlistId, qint64 profileId, PlaylistProgressCallback onProgress);
    // Reports each list of the portal as it is downloaded; `stop` ends the download under way and
    // leaves the source as it was.
    QCoro::Task<> syncFullCatalogBlocking(QString caller, qint64 playlistId, qint64 profileId, PlaylistProgressCallback onProgress,
                                          CancelToken stop = {});
    // Reloads every list of a bootstrapped source and swaps the stored content for them (the first full
    // load of a source too).
    QCoro::Task<> resyncFullCatalog(PlaylistRecord row, RefreshControl control = {}, XtreamResyncScope scope = {})
    {
        return m_resync.run(std::move(row), std::move(control), scope);
    }

    void markCategoriesSynced(qint64 playlistId, bool includeMovies = true, bool includeSeries = true)
    {
        m_context.loaded.markSynced(playlistId, includeMovies, includeSeries);
    }
    QCoro::Task<bool> shouldRefreshLoadedCategories(qint64 playlistId, bool allowNetworkCategoryAudit = true,
                                                    bool vodNavigationUsesCatalogV2 = false);

    // Forgets every per-source cache of the lazy loading (not the stored records).
    void resetCachesForPlaylist(qint64 playlistId);
    // Forgets the stored loaded-category records of the three types.
    void clearLoadedCategories(qint64 playlistId);

private:
    QCoro::Task<std::vector<PlaylistRecord>> targets(qint64 playlistId, qint64 profileId);
    QCoro::Task<qint64> countVisibleLiveChannels(QSet<QString> hidden, qint64 playlistId);
    QCoro::Task<qint64> countDistinctGroups(QString sql, QSet<QString> hidden, qint64 playlistId);
    QCoro::Task<> seedLive(PlaylistRecord row, QSet<QString> hidden);
    void refreshMetadataDeferred(qint64 playlistId);
    void ensureGuideForFresh(std::vector<PlaylistRecord> fresh);

    XtreamContext m_context;
    XtreamLiveCatalog m_live;
    XtreamGuideLoader m_guideLoader;
    XtreamOnDemandCatalog m_movies;
    XtreamOnDemandCatalog m_series;
    XtreamDetailsLoader m_details;
    XtreamPrefetch m_prefetch;
    XtreamCatalogResync m_resync;
};
