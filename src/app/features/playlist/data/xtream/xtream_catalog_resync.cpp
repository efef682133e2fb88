#include "features/playlist/data/xtream/xtream_catalog_resync.h"

#include "core/services/diagnostics_service.h"
#include "features/playlist/data/import/refresh_mark.h"
#include "features/playlist/data/playlist_texts.h"
#include "features/playlist/data/xtream/xtream_catalog.h"
#include "features/playlist/data/xtream/xtream_parser.h"

namespace {
const QString kCategory = QStringLiteral("Xtream");
} // namespace

struct XtreamCatalogResync::Lists {
    XtreamCategoryList liveCategories, movieCategories, seriesCategories;
    QSet<QString> hiddenLive, hiddenMovies, hiddenSeries;
    XtreamChannelList live, movies;
    QList<XtreamSeriesItem> series;
};

XtreamCatalogResync::XtreamCatalogResync(XtreamCatalog &catalog)
    : m_catalog(catalog)
    , m_context(catalog.context())
{
}

QCoro::Task<> XtreamCatalogResync::run(PlaylistRecord playlist, RefreshControl control)
{
    if (!XtreamContext::hasCredentials(playlist))
        co_return;
    const qint64 playlistId = playlist.id;
    std::function<QCoro::Task<>()> job = [this, playlist, control] { return downloadAndWrite(playlist, control); };
    co_await m_context.queue.enqueue(playlistId, std::move(job));
}

QCoro::Task<> XtreamCatalogResync::downloadAndWrite(PlaylistRecord playlist, RefreshControl control)
{
    Lists lists;
    try {
        lists = co_await download(playlist, control);
    } catch (...) {
        // The download broke off because the user stopped it, not because the portal failed.
        RefreshCancelledException::throwIfCancelled(control.cancel);
        throw;
    }
    RefreshCancelledException::throwIfCancelled(control.cancel);
    if (control.onWriteStarted)
        control.onWriteStarted();
    co_await write(playlist, std::move(lists));
}

QCoro::Task<XtreamCatalogResync::Lists> XtreamCatalogResync::download(const PlaylistRecord &playlist,
                                                                      const RefreshControl &control)
{
    constexpr int kDownloadStep = 1;
    constexpr int kLists = 6;
    const XtreamSource source = XtreamContext::sourceOf(playlist);
    const XtreamFetchReason reason = XtreamFetchReason::manualFullImport;
    const XtreamListAnswer complete = XtreamListAnswer::complete;
    const QString text = PlaylistTexts(&m_context.preferences).pick(QStringLiteral("Téléchargement des listes du portail"),
                                                                    QStringLiteral("Downloading the portal's lists"));
    int done = 0;
    const CancelToken &stop = control.cancel;
    // A cancel that came while a list was being converted is taken before the next one is asked.
    const auto listed = [&] {
        RefreshCancelledException::throwIfCancelled(stop);
        reportProgress(control.onProgress, kDownloadStep, text, ++done, kLists);
    };
    reportProgress(control.onProgress, kDownloadStep, text, done, kLists);
    Lists lists;
    XtreamParser &parser = m_context.parser;
    lists.liveCategories = XtreamCategoryList::from(co_await parser.fetchLiveCategories(source, complete, stop));
    listed();
    lists.movieCategories = XtreamCategoryList::from(co_await parser.fetchVodCategories(source, complete, stop));
    listed();
    lists.seriesCategories = XtreamCategoryList::from(co_await parser.fetchSeriesCategories(source, complete, stop));
    listed();
    lists.live = co_await parser.fetchLiveChannels(lists.liveCategories.names, source, playlist.id, complete, stop);
    listed();
    lists.movies = co_await parser.fetchVodMovies(lists.movieCategories.names, source, playlist.id, reason, complete, stop);
    listed();
    lists.series = co_await parser.fetchSeries(source, playlist.id, reason, complete, stop);
    listed();
    // An empty list of a kind whose categories are still listed is a portal that did not answer it:
    // the stored rows of that kind stay.
    PlaylistRowStore &rows = m_context.rows;
    if ((lists.live.isEmpty() && !lists.liveCategories.order.isEmpty() && co_await rows.hasAnyLiveChannels(playlist.id))
        || (lists.movies.isEmpty() && !lists.movieCategories.order.isEmpty() && co_await rows.hasAnyMovies(playlist.id))
        || (lists.series.isEmpty() && !lists.seriesCategories.order.isEmpty() && co_await rows.hasAnySeries(playlist.id)))
        throw XtreamIncompleteListException();
    lists.hiddenLive = co_await m_context.rows.hiddenCategories(QStringLiteral("live_tv"), playlist.profileId);
    lists.hiddenMovies = co_await m_context.rows.hiddenCategories(QStringLiteral("movies"), playlist.profileId);
    lists.hiddenSeries = co_await m_context.rows.hiddenCategories(QStringLiteral("series"), playlist.profileId);
    co_return lists;
}

QCoro::Task<> XtreamCatalogResync::write(const PlaylistRecord &playlist, Lists lists)
{
    const qint64 playlistId = playlist.id;
    const qint64 profileId = playlist.profileId;
    const qsizetype streams = lists.live.size();
    co_await RefreshMark::set(m_context.db, playlistId);
    const ReconcileCounts live = co_await m_context.reconciler.reconcileLive(
        playlistId, profileId, XtreamLiveCatalog::visibleChannels(std::exchange(lists.live, {}), lists.hiddenLive));
    const ReconcileCounts movies = co_await m_context.reconciler.reconcileMovies(
        playlistId, profileId, XtreamOnDemandCatalog::visibleMovies(std::exchange(lists.movies, {}), lists.hiddenMovies));
    const XtreamOnDemandCatalog::SeriesGroups groups =
        co_await XtreamOnDemandCatalog::groupVisibleSeries(lists.series, lists.seriesCategories, lists.hiddenSeries);
    lists.series.clear();
    QList<XtreamSeriesEntry> entries;
    for (const QString &name : groups.order) {
        for (const XtreamSeriesItem &item : groups.items.value(name))
            entries.append(XtreamSeriesEntry{item, name});
    }
    const ReconcileCounts series = co_await m_context.reconciler.reconcileXtreamSeries(playlistId, profileId, std::move(entries));
    co_await RefreshMark::clear(m_context.db, playlistId);
    diagnostics().info(kCategory, QStringLiteral("[Xtream] Re-sync playlist=%1: streams=%2, live +%3 ~%4 -%5, movies +%6 ~%7 -%8, "
                                                 "series +%9 ~%10 -%11")
                                      .arg(playlistId)
                                      .arg(streams)
                                      .arg(live.inserted)
                                      .arg(live.updated)
                                      .arg(live.removed)
                                      .arg(movies.inserted)
                                      .arg(movies.updated)
                                      .arg(movies.removed)
                                      .arg(series.inserted)
                                      .arg(series.updated)
                                      .arg(series.removed));
    rememberLoaded(playlistId, lists);
    if (m_context.carryOver.hasPending(playlistId))
        co_await m_context.carryOver.restore(playlistId);
    co_await m_catalog.live().refreshGuide(playlist, lists.hiddenLive);
}

void XtreamCatalogResync::rememberLoaded(qint64 playlistId, const Lists &lists)
{
    // What the lazy loading held in memory described the previous lists.
    m_catalog.resetCachesForPlaylist(playlistId);
    XtreamLoadedCategories &loaded = m_context.loaded;
    for (const XtreamContentType type : {XtreamContentType::live, XtreamContentType::movies, XtreamContentType::series})
        loaded.clear(playlistId, type);
    m_context.liveCategories.put(playlistId, lists.liveCategories);
    m_context.vodCategories.put(playlistId, lists.movieCategories);
    m_context.seriesCategories.put(playlistId, lists.seriesCategories);
    loaded.markLoaded(lists.liveCategories.visible(lists.hiddenLive), XtreamContentType::live, playlistId);
    loaded.markLoaded(lists.movieCategories.visible(lists.hiddenMovies), XtreamContentType::movies, playlistId);
    loaded.markLoaded(lists.seriesCategories.visible(lists.hiddenSeries), XtreamContentType::series, playlistId);
    loaded.markSynced(playlistId);
}
