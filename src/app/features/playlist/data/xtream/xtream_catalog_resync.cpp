/*
 * Replaces a source's content in two phases: download() gathers and checks every list, then
 * write() stores them. run() queues the job, downloadAndWrite() carries one Lists from the first
 * phase to the second, and rememberLoaded() brings the in-memory state into line once the swap is
 * committed. The scope flags must be read the same way in all phases: a kind left out of the
 * download has an empty list, and planning that list would count its stored rows as gone.
 */
#include "features/playlist/data/xtream/xtream_catalog_resync.h"

#include "core/network/cancel_relay.h"
#include "core/services/diagnostics_service.h"
#include "features/playlist/data/import/refresh_mark.h"
#include "features/playlist/data/writing/catalog_shrink_guard.h"
#include "features/playlist/data/writing/catalog_swap.h"
#include "features/playlist/data/playlist_texts.h"
#include "features/playlist/data/xtream/xtream_catalog.h"
#include "features/playlist/data/xtream/xtream_parser.h"

namespace {
const QString kCategory = QStringLiteral("Xtream");
} // namespace

// Carries the result of download() to write(). The stream lists are emptied while the plans are
// made, but the category lists and hidden names must last until rememberLoaded() and the guide
// load.
struct XtreamCatalogResync::Lists {
    XtreamCategoryList liveCategories, movieCategories, seriesCategories;
    QSet<QString> hiddenLive, hiddenMovies, hiddenSeries;
    XtreamChannelList live, movies;
    QList<XtreamSeriesItem> series;
};

// XtreamCatalog declares its resync member last, so the context returned here is already built.
// Only references are kept: the catalog has to outlive this object.
XtreamCatalogResync::XtreamCatalogResync(XtreamCatalog &catalog)
    : m_catalog(catalog)
    , m_context(catalog.context())
{
}

QCoro::Task<> XtreamCatalogResync::run(PlaylistRecord playlist, RefreshControl control, XtreamResyncScope scope)
{
    // A source without credentials ends quietly: no error, no progress report and no queued job.
    if (!XtreamContext::hasCredentials(playlist))
        co_return;
    const qint64 playlistId = playlist.id;
    // The lambda passes its captures by value into downloadAndWrite(), so the running coroutine
    // owns its own copies and does not lean on the lambda or on this frame.
    std::function<QCoro::Task<>()> job = [this, playlist, control, scope] { return downloadAndWrite(playlist, control, scope); };
    co_await m_context.queue.enqueue(playlistId, std::move(job));
}

QCoro::Task<> XtreamCatalogResync::downloadAndWrite(PlaylistRecord playlist, RefreshControl control, XtreamResyncScope scope)
{
    // Declared outside the try block because the write below needs it after the download has
    // succeeded.
    Lists lists;
    try {
        lists = co_await download(playlist, control, scope);
    } catch (...) {
        // The download broke off because the user stopped it, not because the portal failed.
        RefreshCancelledException::throwIfCancelled(control.cancel);
        // Without a cancel the portal's own error goes on to the caller unchanged.
        throw;
    }
    // Last look at the cancel token: write() does not read it, so a stop that arrives later no
    // longer prevents the swap. The callback below therefore marks the point of no return.
    RefreshCancelledException::throwIfCancelled(control.cancel);
    if (control.onWriteStarted)
        control.onWriteStarted();
    co_await write(playlist, std::move(lists), std::move(control), scope);
}

QCoro::Task<XtreamCatalogResync::Lists> XtreamCatalogResync::download(const PlaylistRecord &playlist,
                                                                      const RefreshControl &control, XtreamResyncScope scope)
{
    constexpr int kDownloadStep = 1;
    // Live categories and channels always count as two; each other kind in scope adds its
    // categories and its streams. All kinds give 6, movies without series 4, live alone 2.
    const int kLists = 2 + (scope.movies ? 2 : 0) + (scope.series ? 2 : 0);
    const XtreamSource source = XtreamContext::sourceOf(playlist);
    const XtreamFetchReason reason = XtreamFetchReason::manualFullImport;
    const XtreamListAnswer complete = XtreamListAnswer::complete;
    const QString text = PlaylistTexts(&m_context.preferences).pick(QStringLiteral("Téléchargement des listes du portail"),
                                                                    QStringLiteral("Downloading the portal's lists"));
    int done = 0;
    const CancelToken &stop = control.cancel;
    // A cancel that came while a list was being converted is taken before the next one is asked.
    const auto listed = [&] {
        // Checked before the counter moves, so a list that arrives together with a cancel is not
        // reported as done.
        RefreshCancelledException::throwIfCancelled(stop);
        reportProgress(control.onProgress, kDownloadStep, text, ++done, kLists);
    };
    // Reports 0 of kLists, so the step shows before the first answer arrives.
    reportProgress(control.onProgress, kDownloadStep, text, done, kLists);
    Lists lists;
    XtreamParser &parser = m_context.parser;
    // The lists are one download, held to one pace: a portal that answers each list slowly but within
    // the grace of its request is not waited for list after list. The user's stop ends it as well.
    CancelToken download;
    // The relay and the pace both work on the local token, so they are declared after it and
    // destroyed before it. The requests are given that token rather than the user's, which lets
    // either side end them.
    const CancelRelay relay(stop, download);
    DownloadPace whole(parser.paceLimits(), download);
    // Categories come before streams because the live and movie requests below take the id-to-name
    // map built from them.
    lists.liveCategories = XtreamCategoryList::from(co_await parser.fetchLiveCategories(source, complete, download, &whole));
    listed();
    if (scope.movies) {
        lists.movieCategories = XtreamCategoryList::from(co_await parser.fetchVodCategories(source, complete, download, &whole));
        listed();
    }
    if (scope.series) {
        lists.seriesCategories = XtreamCategoryList::from(co_await parser.fetchSeriesCategories(source, complete, download, &whole));
        listed();
    }
    lists.live = co_await parser.fetchLiveChannels(lists.liveCategories.names, source, playlist.id, complete, download, &whole);
    listed();
    if (scope.movies) {
        lists.movies = co_await parser.fetchVodMovies(lists.movieCategories.names, source, playlist.id, reason, complete, download, &whole);
        listed();
    }
    if (scope.series) {
        // No category names are passed here: write() matches series to their categories when it
        // groups them.
        lists.series = co_await parser.fetchSeries(source, playlist.id, reason, complete, download, &whole);
        listed();
    }
    // The downloads end here; what follows only checks the lists and reads the database.
    whole.stop();
    // Movies and series the server's catalogue gives are not in these lists: without them nothing says
    // the source is empty.
    if (lists.live.isEmpty() && scope.movies && lists.movies.isEmpty() && scope.series && lists.series.isEmpty())
        throw CatalogEmptyException();
    // An empty list of a kind whose categories are still listed is a portal that did not answer it:
    // the stored rows of that kind stay.
    PlaylistRowStore &rows = m_context.rows;
    // The database is asked only when a list is empty while its categories are not. With 12 movie
    // categories, no movies and stored movies, this throws; with no categories either, the empty
    // list goes on and the stored movies are planned as gone. A first load has no stored rows and
    // passes.
    if ((lists.live.isEmpty() && !lists.liveCategories.order.isEmpty() && co_await rows.hasAnyLiveChannels(playlist.id))
        || (scope.movies && lists.movies.isEmpty() && !lists.movieCategories.order.isEmpty() && co_await rows.hasAnyMovies(playlist.id))
        || (scope.series && lists.series.isEmpty() && !lists.seriesCategories.order.isEmpty() && co_await rows.hasAnySeries(playlist.id)))
        throw XtreamIncompleteListException();
    lists.hiddenLive = co_await m_context.rows.hiddenCategories(QStringLiteral("live_tv"), playlist.profileId);
    lists.hiddenMovies = co_await m_context.rows.hiddenCategories(QStringLiteral("movies"), playlist.profileId);
    lists.hiddenSeries = co_await m_context.rows.hiddenCategories(QStringLiteral("series"), playlist.profileId);
    co_return lists;
}

QCoro::Task<> XtreamCatalogResync::write(const PlaylistRecord &playlist, Lists lists, RefreshControl control, XtreamResyncScope scope)
{
    const qint64 playlistId = playlist.id;
    const qint64 profileId = playlist.profileId;
    // Taken before the list is moved out below, so the logged number includes channels of hidden
    // categories.
    const qsizetype streams = lists.live.size();
    CatalogReconciler &reconciler = m_context.reconciler;
    // The new lists are sorted against what is stored, beside it: nothing is written yet.
    std::vector<std::shared_ptr<CatalogWritePlan>> plans;
    // std::exchange leaves a valid empty list behind, so `lists` stays usable for its categories
    // while the channels are handed over.
    const ChannelRange live = XtreamLiveCatalog::visibleChannels(std::exchange(lists.live, {}), lists.hiddenLive);
    plans.push_back(co_await reconciler.planLive(playlistId, profileId, live));
    if (scope.movies) {
        const ChannelRange movies = XtreamOnDemandCatalog::visibleMovies(std::exchange(lists.movies, {}), lists.hiddenMovies);
        plans.push_back(co_await reconciler.planMovies(playlistId, profileId, movies));
    }
    if (scope.series) {
        const XtreamOnDemandCatalog::SeriesGroups groups =
            co_await XtreamOnDemandCatalog::groupVisibleSeries(lists.series, lists.seriesCategories, lists.hiddenSeries);
        // The groups hold the series from here on, so the flat list is released before the entries
        // are built.
        lists.series.clear();
        QList<XtreamSeriesEntry> entries;
        // Walks the separate order list, so the entries follow the order of the groups; each entry
        // carries the name of its group.
        for (const QString &name : groups.order) {
            for (const XtreamSeriesItem &item : groups.items.value(name))
                entries.append(XtreamSeriesEntry{item, name});
        }
        std::shared_ptr<CatalogWritePlan> series = co_await reconciler.planXtreamSeries(playlistId, profileId, std::move(entries));
        plans.push_back(std::move(series));
    }

    // One slot per plan, sized up front and shared with the swap's steps, which fill it during the
    // commit. The log below reads the same indexes.
    auto counts = std::make_shared<std::vector<ReconcileCounts>>(plans.size());
    CatalogSwap swap;
    for (size_t i = 0; i < plans.size(); ++i) {
        const std::shared_ptr<CatalogWritePlan> plan = plans[i];
        swap.writes(QLatin1String(plan->table()), plan->writes());
        // Gives the number of rows touched: 3 inserted, 2 updated and 1 removed return 6.
        swap.add(QLatin1String(plan->table()), [plan, counts, i](DbSession &s) {
            const ReconcileCounts written = (*counts)[i] = plan->apply(s);
            return qint64(written.inserted + written.updated + written.removed);
        });
    }
    const QDateTime now = m_context.metadata.clock().now();
    // Added after the content steps and part of the same transaction: the refresh mark, the
    // caller's extra work and the metadata snapshot take effect together with the new rows or not
    // at all.
    swap.add(QStringLiteral("source"), [playlistId, now, also = control.alsoInSwap](DbSession &s) {
        RefreshMark::clearIn(s, playlistId);
        if (also)
            also(s);
        PlaylistMetadataStore::snapshotIn(s, playlistId, now);
        return qint64(1);
    });
    // The counts are valid only after this. The caches are touched below and not earlier, so a
    // commit that throws leaves them describing the content that is still stored.
    const CatalogSwapTimings timings = co_await swap.commit(m_context.db);
    reconciler.written(playlistId);
    m_context.rows.invalidate(playlistId);
    QStringList written;
    for (size_t i = 0; i < plans.size(); ++i)
        written << QStringLiteral("%1 +%2 ~%3 -%4")
                       .arg(QLatin1String(plans[i]->table()))
                       .arg((*counts)[i].inserted)
                       .arg((*counts)[i].updated)
                       .arg((*counts)[i].removed);
    diagnostics().info(kCategory, QStringLiteral("[Xtream] Re-sync playlist=%1: streams=%2, %3 (swap %4ms)")
                                      .arg(playlistId)
                                      .arg(streams)
                                      .arg(written.join(QStringLiteral(", ")))
                                      .arg(timings.total));
    // The stream lists are empty by now; only the category lists and hidden names are read.
    rememberLoaded(playlistId, lists, scope);
    if (m_context.carryOver.hasPending(playlistId))
        co_await m_context.carryOver.restore(playlistId);
    // Runs after the commit, so the new catalogue stays stored whatever becomes of the guide.
    if (scope.guide)
        co_await m_catalog.live().refreshGuide(playlist, lists.hiddenLive);
}

// Order matters: old state is dropped first, then the new categories are cached and marked,
// otherwise the reset would wipe what was just put in.
void XtreamCatalogResync::rememberLoaded(qint64 playlistId, const Lists &lists, XtreamResyncScope scope)
{
    // What the lazy loading held in memory described the previous lists.
    m_catalog.resetCachesForPlaylist(playlistId);
    // The reset above leaves the loaded-category records alone, so they are cleared here by kind;
    // a category the portal dropped would otherwise stay marked. Kinds out of scope keep theirs.
    XtreamLoadedCategories &loaded = m_context.loaded;
    loaded.clear(playlistId, XtreamContentType::live);
    if (scope.movies)
        loaded.clear(playlistId, XtreamContentType::movies);
    if (scope.series)
        loaded.clear(playlistId, XtreamContentType::series);
    m_context.liveCategories.put(playlistId, lists.liveCategories);
    // Hidden categories are not marked as loaded, because their channels were filtered out before
    // the write.
    loaded.markLoaded(lists.liveCategories.visible(lists.hiddenLive), XtreamContentType::live, playlistId);
    if (scope.movies) {
        m_context.vodCategories.put(playlistId, lists.movieCategories);
        loaded.markLoaded(lists.movieCategories.visible(lists.hiddenMovies), XtreamContentType::movies, playlistId);
    }
    if (scope.series) {
        m_context.seriesCategories.put(playlistId, lists.seriesCategories);
        loaded.markLoaded(lists.seriesCategories.visible(lists.hiddenSeries), XtreamContentType::series, playlistId);
    }
    loaded.markSynced(playlistId, scope.movies, scope.series);
}
