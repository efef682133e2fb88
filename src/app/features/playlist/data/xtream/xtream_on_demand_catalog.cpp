/*
 * Fetches movies or series from Xtream portals by category, writes their rows to the database and
 * records the category ids as loaded. The category list comes first: names are turned into ids
 * through the shared cache, so public loads await ensureCategoriesCached before they read it.
 * Single-category loads and the full sync then go through runLoadOnce into the context's queue,
 * where the parser fetches, a writer inserts and the loaded set is updated last. The page fill
 * repeats single-category loads until the row count reaches the end of the page.
 */
#include "features/playlist/data/xtream/xtream_on_demand_catalog.h"

#include "core/services/diagnostics_service.h"
#include "core/database/write_pacing.h"

#include <cmath>

namespace {
const QString kCategory = QStringLiteral("Xtream");
} // namespace

XtreamOnDemandCatalog::XtreamOnDemandCatalog(XtreamContext &context, Kind kind)
    : m_context(context)
    , m_kind(kind)
{
}

XtreamContentType XtreamOnDemandCatalog::contentType() const
{
    return m_kind == Kind::movies ? XtreamContentType::movies : XtreamContentType::series;
}

QString XtreamOnDemandCatalog::keyPrefix() const
{
    return m_kind == Kind::movies ? QStringLiteral("vod") : QStringLiteral("series");
}

QCoro::Task<> XtreamOnDemandCatalog::ensureCategoriesCached(PlaylistRecord playlist)
{
    // Both steps come before the early return, so they also run for a source whose list is already
    // cached or that has no credentials.
    co_await ensurePosterBackfilled(playlist.id);
    co_await m_context.loaded.ensureRestored(contentType(), playlist.id);
    if (cache().contains(playlist.id) || !XtreamContext::hasCredentials(playlist))
        co_return;
    const XtreamSource source = XtreamContext::sourceOf(playlist);
    XtreamCategoryCache::Fetch fetch = [this, source] {
        return m_kind == Kind::movies ? m_context.parser.fetchVodCategories(source) : m_context.parser.fetchSeriesCategories(source);
    };
    co_await cache().fetch(playlist.id, fetch);
}

QCoro::Task<QList<CategoryInfo>> XtreamOnDemandCatalog::categories(PlaylistRecord playlist)
{
    co_await ensureCategoriesCached(playlist);
    const XtreamCategoryList list = cache().listOf(playlist.id);
    QList<CategoryInfo> infos;
    for (const qint64 id : list.order)
        infos.append(CategoryInfo{id, list.names.value(id)});
    co_return infos;
}

QCoro::Task<> XtreamOnDemandCatalog::ensurePosterBackfilled(qint64 playlistId)
{
    if (m_posterBackfilled.contains(playlistId))
        co_return;
    co_await m_posterBackfills.run(playlistId, [&] { return backfillPosters(playlistId); });
}

QCoro::Task<> XtreamOnDemandCatalog::backfillPosters(qint64 playlistId)
{
    const bool movies = m_kind == Kind::movies;
    const QString table = movies ? QStringLiteral("movies") : QStringLiteral("series");
    std::function<QCoro::Task<>()> action = [this, playlistId, table]() -> QCoro::Task<> {
        // Each attempt builds a new job, because the write below takes it by move and a retry
        // would find it spent.
        auto job = [playlistId, table](DbSession &s) {
            // Only rows with a blank poster and a non-blank logo change, so a second run finds
            // nothing to do for rows already repaired. The table name cannot be a bound parameter;
            // it is one of the two constants above.
            s.execute(QStringLiteral("UPDATE %1 SET poster_path = logo WHERE playlist_id = ? AND (poster_path IS NULL OR poster_path = '') "
                                     "AND logo IS NOT NULL AND logo <> ''")
                          .arg(table),
                      {playlistId});
        };
        co_await m_context.db.write(std::move(job));
    };
    try {
        co_await WritePacing::runWithDatabaseLockRetry(action,
                                                       movies ? QStringLiteral("xtream_vod_poster_backfill")
                                                              : QStringLiteral("xtream_series_poster_backfill"),
                                                       playlistId, m_context.clock);
        m_posterBackfilled.insert(playlistId);
    } catch (...) {
        // The failure is logged and goes no further, so the category load that awaited the repair
        // carries on.
        diagnostics().error(QStringLiteral("DATABASE"),
                            movies ? QStringLiteral("Xtream VOD poster backfill failed") : QStringLiteral("Xtream series poster backfill failed"),
                            std::nullopt, ErrorDescription(std::current_exception()));
    }
}

// Joins callers that ask for the same key. There is no suspension between the lookup and the put,
// so a second caller on the same thread cannot queue the load twice. A caller that joins gets the
// first one's task and its own `load` is dropped, with the reason, prefetch flag or progress
// callback captured in it.
SharedTask<> XtreamOnDemandCatalog::runLoadOnce(const QString &loadKey, qint64 playlistId, std::function<QCoro::Task<>()> load)
{
    if (auto running = m_loads.find(loadKey))
        return *running;
    SharedTask<> queued = m_context.queue.enqueue(playlistId, std::move(load));
    m_loads.put(loadKey, queued);
    return queued;
}

// A source without credentials or a name the cached list does not hold ends the call without an
// error, which lets ensurePageLoaded offer one group name to every playlist of the profile.
QCoro::Task<> XtreamOnDemandCatalog::ensureCategoryLoaded(PlaylistRecord playlist, QString name, bool prefetchPostLoad,
                                                          XtreamFetchReason reason, bool forceReload)
{
    if (!XtreamContext::hasCredentials(playlist))
        co_return;
    co_await ensureCategoriesCached(playlist);
    const XtreamCategoryList list = cache().listOf(playlist.id);
    const auto found = list.idsByName.constFind(name);
    if (found == list.idsByName.cend())
        co_return;
    const qint64 categoryId = *found;
    if (m_context.loaded.loaded(contentType(), playlist.id).contains(categoryId) && !forceReload) {
        if (prefetchPostLoad && m_schedulePrefetch)
            m_schedulePrefetch(categoryId, name, playlist);
        co_return;
    }
    // Movies of playlist 7, category 12 give "vod:7:12"; the full sync uses "vod-full:7", so the
    // two kinds of load do not share a task.
    const QString loadKey = keyPrefix() + QStringLiteral(":%1:%2").arg(playlist.id).arg(categoryId);
    std::function<QCoro::Task<>()> load = [this, playlist, categoryId, name, reason, prefetchPostLoad] {
        return loadCategory(playlist, categoryId, name, reason, prefetchPostLoad);
    };
    co_await runLoadOnce(loadKey, playlist.id, load);
}

QCoro::Task<> XtreamOnDemandCatalog::loadCategory(PlaylistRecord playlist, qint64 categoryId, QString name,
                                                  XtreamFetchReason reason, bool prefetchPostLoad)
{
    const XtreamSource source = XtreamContext::sourceOf(playlist);
    if (m_kind == Kind::movies) {
        QList<Channel> movies = co_await m_context.parser.fetchVodMoviesByCategory(categoryId, name, source, playlist.id, reason);
        co_await m_context.movieWriter.insertMovies(playlist.id, playlist.profileId, ChannelRange::of(std::move(movies)));
    } else {
        QList<XtreamSeriesItem> items = co_await m_context.parser.fetchSeriesByCategory(categoryId, source, playlist.id, reason);
        co_await m_context.seriesWriter.insertSeriesItems(playlist.id, playlist.profileId, name, std::move(items));
    }
    // Marked only after the insert has finished: an exception from the fetch or the writer leaves
    // the category pending and schedules no prefetch.
    m_context.loaded.markLoaded({categoryId}, contentType(), playlist.id);
    if (prefetchPostLoad && m_schedulePrefetch)
        m_schedulePrefetch(categoryId, name, playlist);
}

// Works on the cached list alone, so the caller has to await ensureCategoriesCached first, as
// hasMoreCategories does. With the order 5, 8, 5, 9 and 8 already loaded the answer is 5, 9: the
// last test drops a repeated id.
QList<qint64> XtreamOnDemandCatalog::pendingCategories(qint64 playlistId, const QSet<QString> &hidden)
{
    const XtreamCategoryList list = cache().listOf(playlistId);
    const QSet<qint64> loaded = m_context.loaded.loadedIds(contentType(), playlistId);
    QList<qint64> pending;
    for (const qint64 id : list.order) {
        const QString name = list.names.value(id);
        if (!loaded.contains(id) && !name.isEmpty() && !hidden.contains(name) && !pending.contains(id))
            pending.append(id);
    }
    return pending;
}

// Fills the database far enough for one page. With offset 40 and limit 20 the target is 60: at 45
// rows, categories are loaded one by one until the count is 60 or more or no category is left.
QCoro::Task<> XtreamOnDemandCatalog::ensurePageLoaded(std::optional<QSet<QString>> hidden, std::optional<QString> group, int limit,
                                                      int offset, qint64 profileId, std::optional<QString> search)
{
    // Widened before the addition, so a large offset plus the limit cannot overflow an int.
    const qint64 target = qint64(offset) + limit;
    const std::vector<PlaylistRecord> playlists = co_await m_context.rows.getXtreamPlaylists(profileId);
    if (playlists.empty())
        co_return;
    if (group && !group->isEmpty()) {
        for (const PlaylistRecord &playlist : playlists)
            co_await ensureCategoryLoaded(playlist, *group, true);
        co_return;
    }
    // Without a counter there is no way to tell when the page is full, so nothing is loaded.
    if (!m_countRows)
        co_return;
    qint64 count = co_await m_countRows(hidden, profileId, search);
    if (count >= target)
        co_return;
    const QSet<QString> hiddenNames = hidden.value_or(QSet<QString>());
    for (const PlaylistRecord &playlist : playlists) {
        co_await ensureCategoriesCached(playlist);
        const bool noSearch = !search || search->isEmpty();
        // A count of 0 while categories are recorded as loaded hints that the rows have gone. A
        // search can rightly match nothing, so it is excluded. Hidden groups can also bring the
        // count to 0, so hasAnyMovies asks about the playlist itself before the record is cleared
        // and the loop below loads afresh.
        const bool mayBeStale =
            m_kind == Kind::movies && count == 0 && noSearch && !m_context.loaded.loadedIds(contentType(), playlist.id).isEmpty();
        bool stale = false;
        if (mayBeStale)
            stale = !(co_await m_context.rows.hasAnyMovies(playlist.id));
        if (stale) {
            m_context.loaded.clear(playlist.id, contentType());
            diagnostics().debug(kCategory, QStringLiteral("[Xtream] Cleared stale VOD loaded-category cache for playlist %1: no local movies found.")
                                               .arg(playlist.id));
        }
        const XtreamCategoryList list = cache().listOf(playlist.id);
        for (const qint64 id : list.order) {
            const QString name = list.names.value(id);
            if (m_context.loaded.loaded(contentType(), playlist.id).contains(id) || name.isEmpty() || hiddenNames.contains(name))
                continue;
            co_await ensureCategoryLoaded(playlist, name, false, XtreamFetchReason::openCategory);
            // Counted again after each category, since one may be empty or match none of the
            // search. From 45 rows towards 60, a category that adds 10 gives 55 and the loop goes
            // on; another 10 gives 65 and it stops.
            count = co_await m_countRows(hidden, profileId, search);
            if (count >= target)
                co_return;
        }
    }
}

// A named group or a search gets false at once. Otherwise the first playlist with a pending
// category decides, and the lists of later playlists are not fetched.
QCoro::Task<bool> XtreamOnDemandCatalog::hasMoreCategories(std::optional<QSet<QString>> hidden, std::optional<QString> group,
                                                           qint64 profileId, std::optional<QString> search)
{
    if ((group && !group->isEmpty()) || (search && !search->isEmpty()))
        co_return false;
    const QSet<QString> hiddenNames = hidden.value_or(QSet<QString>());
    for (const PlaylistRecord &playlist : co_await m_context.rows.getXtreamPlaylists(profileId)) {
        co_await ensureCategoriesCached(playlist);
        if (!pendingCategories(playlist.id, hiddenNames).isEmpty())
            co_return true;
    }
    co_return false;
}

QCoro::Task<> XtreamOnDemandCatalog::syncVisibleCatalog(PlaylistRecord playlist, QSet<QString> hidden, XtreamFetchReason reason,
                                                        std::function<void(int, int)> onProgress)
{
    if (!XtreamContext::hasCredentials(playlist))
        co_return;
    co_await ensureCategoriesCached(playlist);
    std::function<QCoro::Task<>()> load = [this, playlist, hidden, reason, onProgress] {
        return loadVisible(playlist, hidden, reason, onProgress);
    };
    co_await runLoadOnce(keyPrefix() + QStringLiteral("-full:%1").arg(playlist.id), playlist.id, load);
}

QCoro::Task<> XtreamOnDemandCatalog::loadVisible(PlaylistRecord playlist, QSet<QString> hidden, XtreamFetchReason reason,
                                                 std::function<void(int, int)> onProgress)
{
    const XtreamCategoryList list = cache().listOf(playlist.id);
    const QList<qint64> visible = list.visible(hidden);
    const int total = int(visible.size());
    const XtreamSource source = XtreamContext::sourceOf(playlist);
    if (m_kind == Kind::movies) {
        XtreamChannelList fetched = co_await m_context.parser.fetchVodMovies(list.names, source, playlist.id, reason);
        const qsizetype fetchedCount = fetched.size();
        ChannelRange kept = visibleMovies(std::move(fetched), hidden);
        const qsizetype keptCount = kept.size();
        ChunkProgress chunks = [onProgress, total](qsizetype done, qsizetype batches) {
            // Batches are scaled to categories and rounded up: 3 of 8 batches with 10 categories
            // is 3.75, reported as 4 of 10. The test for batches keeps the division away from
            // zero.
            if (onProgress && total > 0 && batches > 0)
                onProgress(std::clamp(int(std::ceil(double(done) / double(batches) * total)), 0, total), total);
        };
        co_await m_context.movieWriter.insertMovies(playlist.id, playlist.profileId, std::move(kept), chunks);
        diagnostics().debug(kCategory, QStringLiteral("[Xtream] VOD full sync playlist=%1: streams=%2, visible=%3, visibleCategories=%4")
                                           .arg(playlist.id)
                                           .arg(fetchedCount)
                                           .arg(keptCount)
                                           .arg(total));
    } else {
        const QList<XtreamSeriesItem> items = co_await m_context.parser.fetchSeries(source, playlist.id, reason);
        const SeriesGroups groups = co_await groupVisibleSeries(items, list, hidden);
        int done = 0;
        // Holds `done` by reference, which works because each insert is awaited before this frame
        // ends.
        std::function<void()> onInserted = [&done, total, onProgress] {
            ++done;
            if (onProgress && total > 0)
                onProgress(std::clamp(done, 0, total), total);
        };
        for (const QString &name : groups.order)
            co_await m_context.seriesWriter.insertSeriesItems(playlist.id, playlist.profileId, name, groups.items.value(name), onInserted);
        diagnostics().debug(kCategory, QStringLiteral("[Xtream] Series full sync playlist=%1: items=%2, grouped=%3, visibleCategories=%4")
                                           .arg(playlist.id)
                                           .arg(items.size())
                                           .arg(groups.order.size())
                                           .arg(total));
    }
    // Covers each visible category, including those for which no title arrived; otherwise an empty
    // category would stay pending and hasMoreCategories would keep saying yes.
    m_context.loaded.markLoaded(visible, contentType(), playlist.id);
    // Empty categories may bring no insert, so this last report takes the progress to its end.
    if (onProgress && total > 0)
        onProgress(total, total);
}

void XtreamOnDemandCatalog::forget(qint64 playlistId)
{
    cache().forget(playlistId);
    // The colon at the end matters: "vod:1:" matches "vod:1:5" but not "vod:12:5" of playlist 12.
    // The ids in the loaded set are not touched here.
    const QString prefix = keyPrefix() + QStringLiteral(":%1:").arg(playlistId);
    m_loads.forgetIf([&](const QString &loadKey) { return loadKey.startsWith(prefix); });
    m_posterBackfilled.remove(playlistId);
    m_posterBackfills.forget(playlistId);
}

ChannelRange XtreamOnDemandCatalog::visibleMovies(XtreamChannelList movies, const QSet<QString> &hidden)
{
    if (hidden.isEmpty())
        return XtreamChannelList::range(std::move(movies));
    // The predicate refers to the caller's set, which has to live as long as the predicate is
    // used.
    return XtreamChannelList::range(std::move(movies), [&hidden](const Channel &movie) { return !hidden.contains(movie.group); });
}

// The arguments are references held across suspensions, so the caller must keep them alive until
// the task ends; loadVisible passes its own locals and awaits the task at once.
QCoro::Task<XtreamOnDemandCatalog::SeriesGroups> XtreamOnDemandCatalog::groupVisibleSeries(const QList<XtreamSeriesItem> &items,
                                                                                          const XtreamCategoryList &list,
                                                                                          const QSet<QString> &hidden)
{
    SeriesGroups groups;
    for (qsizetype i = 0; i < items.size(); ++i) {
        co_await WritePacing::yieldCooperatively(i);
        const XtreamSeriesItem &item = items[i];
        if (!item.categoryId)
            continue;
        const QString name = list.names.value(*item.categoryId);
        if (name.isEmpty() || hidden.contains(name))
            continue;
        // The hash has no order of its own, so a name goes into `order` when first seen. Items of
        // categories named Drama, Comedy, Drama give the order Drama, Comedy with two items under
        // Drama; two ids with the same name share a group.
        if (!groups.items.contains(name))
            groups.order.append(name);
        groups.items[name].append(item);
    }
    co_return groups;
}
