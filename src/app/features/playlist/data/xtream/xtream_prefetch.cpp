/*
 * Fills in Xtream titles and categories in the background, along three separate paths. A
 * category's post-load prefetch selects its newest titles from the database and passes them one by
 * one to the details loader. A warm-up first counts the pending categories of a profile's
 * playlists, then loads them one after another through the catalog, which may be asked to prefetch
 * details in turn. The first-page scans pass a bounded number to the TMDB service, once per
 * filter. Prefetch marks and playlist generations live in the shared context, while running work
 * and the filters already scanned are held in this object.
 */
#include "features/playlist/data/xtream/xtream_prefetch.h"

#include "core/concurrency/background_task.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"

#include <algorithm>

namespace {
const QString kCategory = QStringLiteral("Xtream");
// Bounds of what scanLimit() returns, whatever the page size.
constexpr int kMinScan = 50;
constexpr int kMaxScan = 250;
} // namespace

// Only references are kept, so the context, both catalogs and the loader must outlive this object
// and the coroutines it starts.
XtreamPrefetch::XtreamPrefetch(XtreamContext &context, XtreamOnDemandCatalog &movies, XtreamOnDemandCatalog &series,
                               XtreamDetailsLoader &details)
    : m_context(context)
    , m_movies(movies)
    , m_series(series)
    , m_details(details)
{
}

void XtreamPrefetch::scheduleVodCategoryPostLoadPrefetch(qint64 categoryId, const QString &name, const PlaylistRecord &playlist)
{
    schedule(m_movies, categoryId, name, playlist);
}

void XtreamPrefetch::scheduleSeriesCategoryPostLoadPrefetch(qint64 categoryId, const QString &name, const PlaylistRecord &playlist)
{
    schedule(m_series, categoryId, name, playlist);
}

// Starts at most one prefetch per marked category and returns without waiting for it. The mark
// stays after a finished pass, even if some titles failed, and is taken back when the pass is
// superseded or fails as a whole, so that the category can be scheduled again.
void XtreamPrefetch::schedule(XtreamOnDemandCatalog &catalog, qint64 categoryId, const QString &name, const PlaylistRecord &playlist)
{
    const XtreamContentType type = catalog.contentType();
    QSet<qint64> &marks = m_context.loaded.prefetchMarks(type, playlist.id);
    if (marks.contains(categoryId))
        return;
    marks.insert(categoryId);
    // The generation belongs to the playlist, not to the content type: scheduling a series
    // category also supersedes a movie prefetch still running for the same playlist. It is raised
    // only after the mark check, so a repeated call for a marked category stops nothing.
    const qint64 generation = m_context.loaded.bumpGeneration(playlist.id);
    const QString key = QStringLiteral("%1-postload:%2:%3")
                            .arg(type == XtreamContentType::movies ? QStringLiteral("vod") : QStringLiteral("series"))
                            .arg(playlist.id)
                            .arg(categoryId);
    const SharedTask<> running = m_prefetches.run(key, [&] { return prefetch(type, categoryId, name, playlist, generation); });
    m_context.background.track(running);
}

// Takes its name and playlist by value, because the coroutine goes on after the caller's
// references may have ended.
QCoro::Task<> XtreamPrefetch::prefetch(XtreamContentType type, qint64 categoryId, QString name, PlaylistRecord playlist, qint64 generation)
{
    const bool movies = type == XtreamContentType::movies;
    const QString prefix = movies ? QStringLiteral("[Xtream] VOD post-load prefetch ") : QStringLiteral("[Xtream] Series post-load prefetch ");
    try {
        const QString table = movies ? QStringLiteral("movies") : QStringLiteral("series");
        // "group" is an SQL keyword and must stay quoted as a column name. Table and column come
        // from these fixed strings; the outside values are bound as parameters.
        const QString column = movies ? QStringLiteral("\"group\"") : QStringLiteral("group_title");
        const qint64 profileId = playlist.profileId;
        const qint64 playlistId = playlist.id;
        // Captures copies, so the query does not depend on this coroutine's locals. Equal added_at
        // values are ordered by id, which keeps the choice of titles stable.
        auto select = [table, column, profileId, playlistId, name](DbSession &s) {
            QList<qint64> ids;
            for (const SqlRow &row : s.query(QStringLiteral("SELECT id FROM %1 WHERE profile_id = ? AND playlist_id = ? AND %2 = ? "
                                                            "ORDER BY added_at DESC, id DESC LIMIT %3")
                                                 .arg(table, column)
                                                 .arg(kPrefetchedTitles),
                                             {profileId, playlistId, name}))
                ids.append(row.at(0).integer());
            return ids;
        };
        const QList<qint64> ids = co_await m_context.db.read(std::move(select));
        int successes = 0;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // Checked before each title, so a request already under way is finished first. If this
            // pass got generation 5 and a later one got 6, this one ends here, with `i` as the
            // number of titles already tried.
            if (m_context.loaded.generation(playlist.id) != generation) {
                diagnostics().debug(kCategory, prefix + QStringLiteral("\"%1\" abandoned after %2/%3 items (superseded)").arg(name).arg(i).arg(ids.size()));
                m_context.loaded.unmarkPrefetch(type, playlist.id, categoryId);
                co_return;
            }
            try {
                if (movies) {
                    // A movie counts only if the loader returns true; a series counts whenever its
                    // call does not throw.
                    if (co_await m_details.ensureMovieInfoLoaded(ids[i]))
                        ++successes;
                } else {
                    co_await m_details.ensureSeriesInfoLoaded(ids[i]);
                    ++successes;
                }
            } catch (...) {
                // One title's details failing does not stop the others.
            }
        }
        if (successes > 0)
            diagnostics().debug(kCategory, prefix + QStringLiteral("\"%1\": %2=%3").arg(name, movies ? QStringLiteral("xtream") : QStringLiteral("xtreamInfo")).arg(successes));
    } catch (...) {
        // Reached when something outside the per-title handler throws, such as the database read.
        diagnostics().debug(kCategory, prefix + QStringLiteral("failed for \"%1\": %2").arg(name, redactedErrorText(std::current_exception())));
        m_context.loaded.unmarkPrefetch(type, playlist.id, categoryId);
    }
}

// Stops at the first playlist with a pending category that is not hidden. Without a hidden set
// nothing is left out, and a profile without Xtream playlists gives true.
QCoro::Task<bool> XtreamPrefetch::areAllCategoriesLoaded(XtreamOnDemandCatalog &catalog, std::optional<QSet<QString>> hidden, qint64 profileId)
{
    const QSet<QString> hiddenNames = hidden.value_or(QSet<QString>());
    for (const PlaylistRecord &playlist : co_await m_context.rows.getXtreamPlaylists(profileId)) {
        co_await catalog.ensureCategoriesCached(playlist);
        if (!catalog.pendingCategories(playlist.id, hiddenNames).isEmpty())
            co_return false;
    }
    co_return true;
}

QCoro::Task<> XtreamPrefetch::warmupXtreamAllMovies(WarmupRequest request)
{
    // Set before the shared warmup(), which would take a caller's 0 as "no limit".
    request.maxCategoriesToLoad = kMovieWarmupBudget;
    co_await warmup(m_movies, std::move(request), QStringLiteral("warmupAllMovies"), QStringLiteral("[WarmupAll] VOD: "));
}

QCoro::Task<> XtreamPrefetch::warmupXtreamAllSeries(WarmupRequest request)
{
    co_await warmup(m_series, std::move(request), QStringLiteral("warmupAllSeries"), QStringLiteral("[WarmupAll] Series: "));
}

// The request's callbacks run after this function has returned, so whatever they capture must live
// until the warm-up ends.
void XtreamPrefetch::startWarmupXtreamAllMovies(WarmupRequest request)
{
    m_context.background.run(warmupXtreamAllMovies(std::move(request)), kCategory,
                             [](const QString &error) { return QStringLiteral("[WarmupAll] VOD: failed: ") + error; });
}

void XtreamPrefetch::startWarmupXtreamAllSeries(WarmupRequest request)
{
    m_context.background.run(warmupXtreamAllSeries(std::move(request)), kCategory,
                             [](const QString &error) { return QStringLiteral("[WarmupAll] Series: failed: ") + error; });
}

QCoro::Task<> XtreamPrefetch::warmup(XtreamOnDemandCatalog &catalog, WarmupRequest request, QString spanName, QString logPrefix)
{
    const int budget = request.maxCategoriesToLoad;
    const bool unlimited = budget <= 0;
    // Shared because the coroutine lambda below holds the span as well and ends it with the reason
    // or the counts.
    auto span = std::make_shared<PerfSpan>(PerfTrace::start(QStringLiteral("XTREAM"), spanName,
                                                            {{QStringLiteral("profileId"), request.profileId},
                                                             {QStringLiteral("excludeCount"), request.hidden ? request.hidden->size() : 0},
                                                             {QStringLiteral("prefetchPostLoad"), request.prefetchPostLoad},
                                                             {QStringLiteral("maxCategoriesToLoad"), budget}}));
    if (request.profileId <= 0) {
        span->end({{QStringLiteral("reason"), QStringLiteral("invalid_profile")}});
        co_return;
    }
    // The key holds only content type and profile: requests that differ in hidden categories,
    // budget or callbacks have the same key.
    const QString key = (catalog.contentType() == XtreamContentType::movies ? QStringLiteral("warmup-all-movies:")
                                                                            : QStringLiteral("warmup-all-series:"))
        + QString::number(request.profileId);
    // A lambda coroutine reads its captures from the closure object, not from its own frame, so
    // the closure has to live until the coroutine ends.
    auto run = [this, &catalog, request, span, unlimited, budget, logPrefix]() -> QCoro::Task<> {
        const QSet<QString> hidden = request.hidden.value_or(QSet<QString>());
        // A request without shouldContinue cannot be cancelled.
        const auto cancelled = [&request] { return request.shouldContinue && !request.shouldContinue(); };
        if (co_await areAllCategoriesLoaded(catalog, request.hidden, request.profileId)) {
            span->end({{QStringLiteral("reason"), QStringLiteral("already_loaded")}});
            co_return;
        }
        const std::vector<PlaylistRecord> playlists = co_await m_context.rows.getXtreamPlaylists(request.profileId);
        if (playlists.empty()) {
            span->end({{QStringLiteral("reason"), QStringLiteral("no_playlists")}});
            co_return;
        }
        // A first pass only counts, so that the planned number is known before the first progress
        // call.
        int total = 0;
        for (const PlaylistRecord &playlist : playlists) {
            if (cancelled()) {
                span->end({{QStringLiteral("reason"), QStringLiteral("cancelled_by_caller")}, {QStringLiteral("loaded"), 0}, {QStringLiteral("total"), total}});
                co_return;
            }
            co_await catalog.ensureCategoriesCached(playlist);
            total += int(catalog.pendingCategories(playlist.id, hidden).size());
        }
        if (total == 0) {
            span->end({{QStringLiteral("reason"), QStringLiteral("nothing_to_load")}});
            co_return;
        }
        // With 30 pending categories, a budget of 12 plans 12 and a budget of 0 plans all 30. The
        // span shows no limit as -1.
        const int planned = unlimited ? total : std::min(total, budget);
        const int budgetMeta = unlimited ? -1 : budget;
        span->mark(QStringLiteral("categories_to_load"),
                   {{QStringLiteral("total"), total}, {QStringLiteral("planned"), planned}, {QStringLiteral("budget"), budgetMeta}});
        int loaded = 0;
        const PerfMeta endMeta{{QStringLiteral("total"), total}, {QStringLiteral("planned"), planned}, {QStringLiteral("budget"), budgetMeta}};
        for (const PlaylistRecord &playlist : playlists) {
            co_await catalog.ensureCategoriesCached(playlist);
            // Asked anew, since categories may have been loaded during the waits since the count;
            // `loaded` can therefore end up different from `planned`.
            const QList<qint64> pending = catalog.pendingCategories(playlist.id, hidden);
            diagnostics().debug(kCategory, logPrefix + QStringLiteral("%1 unloaded categories for playlist %2").arg(pending.size()).arg(playlist.id));
            const XtreamCategoryList names = catalog.cache().listOf(playlist.id);
            for (const qint64 id : pending) {
                // The budget spans all playlists: with 12, and 8 and 10 categories pending, the
                // first playlist gets 8 loads and the second 4.
                if (!unlimited && loaded >= budget) {
                    span->end(PerfTrace::merged(endMeta, {{QStringLiteral("loaded"), loaded}}));
                    co_return;
                }
                if (cancelled()) {
                    span->end({{QStringLiteral("reason"), QStringLiteral("cancelled_by_caller")}, {QStringLiteral("loaded"), loaded}, {QStringLiteral("total"), total}});
                    co_return;
                }
                // Categories load strictly one at a time, and cancellation takes effect only
                // between two of them. An exception here is not caught and ends the whole warm-up.
                co_await catalog.ensureCategoryLoaded(playlist, names.names.value(id), request.prefetchPostLoad, XtreamFetchReason::searchWarmup);
                ++loaded;
                if (request.onCategoryLoaded)
                    request.onCategoryLoaded(loaded, planned);
            }
        }
        span->end(PerfTrace::merged(endMeta, {{QStringLiteral("loaded"), loaded}}));
    };
    co_await m_warmups.run(key, run);
}

// Sorts the hidden names because a QSet has no fixed order. Profile 3, group "Action", no search
// and hidden {b, a} give "3::Action::::a|b". Limit and offset are left out, and an absent group or
// search gives the same key as an empty one.
QString XtreamPrefetch::filterKey(const FirstLoadFilter &filter)
{
    QStringList hidden = filter.hidden ? QStringList(filter.hidden->cbegin(), filter.hidden->cend()) : QStringList();
    hidden.sort();
    return QStringList{QString::number(filter.profileId), filter.group.value_or(QString()), filter.search.value_or(QString()),
                       hidden.join(u'|')}
        .join(QStringLiteral("::"));
}

// Twice the page size within the bounds: 10 gives 50, 60 gives 120 and 200 gives 250.
int XtreamPrefetch::scanLimit(int pageLimit)
{
    return std::clamp(pageLimit * 2, kMinScan, kMaxScan);
}

QCoro::Task<> XtreamPrefetch::warmupMovieRatingsForFirstLoad(FirstLoadFilter filter)
{
    if (filter.offset != 0 || !m_context.tmdb)
        co_return;
    const QString key = filterKey(filter);
    if (m_ratingWarmupKeys.contains(key))
        co_return;
    // Inserted before the wait, so a second call with the same filter returns at once instead of
    // scanning too. The key is not removed if the scan throws. The filter only decides whether to
    // scan; the scan itself receives just the limit.
    m_ratingWarmupKeys.insert(key);
    const int updated = co_await m_context.tmdb->scanMissingMovieRatings(scanLimit(filter.limit));
    if (updated > 0)
        diagnostics().debug(kCategory, QStringLiteral("[MOVIEV2] quick_rating_warmup updated=%1 profileId=%2").arg(updated).arg(filter.profileId));
}

QCoro::Task<> XtreamPrefetch::warmupMovieReleaseDatesForFirstLoad(FirstLoadFilter filter)
{
    if (filter.offset != 0 || !m_context.tmdb)
        co_return;
    const QString key = filterKey(filter);
    if (m_releaseDateWarmupKeys.contains(key))
        co_return;
    // A key set of its own lets the same filter trigger both this scan and the one for ratings.
    m_releaseDateWarmupKeys.insert(key);
    const int updated = co_await m_context.tmdb->scanMissingMovieReleaseDates(scanLimit(filter.limit), {});
    if (updated > 0)
        diagnostics().debug(kCategory, QStringLiteral("[MOVIEV2] quick_releasedate_warmup updated=%1 profileId=%2").arg(updated).arg(filter.profileId));
}
