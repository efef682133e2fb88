/*
 * Answers series list and count requests from deduplicated pages, a walk through the groups in the
 * user's order, or the text search of the series store. A page request first trims its search
 * text, then does the portal loading and rating warm-up that apply, and reads last. The group walk
 * calls back into the page and count methods here, one group at a time. Before a walk starts, the
 * memos of m_titles are synced.
 */
#include "features/playlist/data/queries/series_queries.h"

#include "core/services/diagnostics_service.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/playlist/data/xtream/xtream_catalog.h"

#include <algorithm>

namespace {

const QString kCategory = QStringLiteral("SERIES");
constexpr int kWarmupMinimum = 50;
constexpr int kWarmupMaximum = 250;

std::optional<QString> textOrNone(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The group walk works with QList while the queries return std::vector.
QList<SeriesData> listOf(const std::vector<SeriesData> &rows)
{
    return QList<SeriesData>(rows.cbegin(), rows.cend());
}

} // namespace

// The revision callback holds a reference into the context, which therefore has to outlive this
// object.
SeriesQueries::SeriesQueries(CatalogReadContext &context)
    : m_context(context)
    , m_titles(context, TitleCatalogTable::series(), context.xtream.series(), [&revisions = context.revisions] { return revisions.series(); })
{
}

QCoro::Task<std::vector<SeriesData>> SeriesQueries::getSeriesPaginated(TitleListRequest request)
{
    // Trimmed in place, so the group walk and the search below see the same text as the tests
    // here.
    request.search = TextSpaces::trimmed(request.search);
    const bool searching = !request.search.isEmpty();
    if (request.ensureXtreamLoaded && !searching) {
        const std::optional<QSet<QString>> hidden = request.excludedGroups;
        const std::optional<QString> group = textOrNone(request.group);
        const std::optional<QString> noSearch;
        co_await m_context.xtream.series().ensurePageLoaded(hidden, group, request.limit, request.offset, request.profileId, noSearch);
    }
    // Runs before the page is read, so that ratings just found can already take part in the sort.
    // Later pages skip it.
    if (!searching && request.sort == ChannelSortOption::rating && request.offset == 0)
        co_await warmupRatings(request);
    // Tested before the search, so a request that walks the groups does so with its search text
    // too.
    if (walksGroupOrder(request))
        co_return co_await pageByGroupOrder(std::move(request));
    if (request.boundedDeduplication && request.offset == 0 && !searching)
        co_return co_await m_titles.dedupedPageBounded(request.excludedGroups, request.limit, request.profileId, request.sort);
    if (!searching) {
        const TitleFilter filter{request.excludedGroups, request.group, request.profileId};
        co_return co_await m_titles.dedupedPage(filter, request.limit, request.offset, request.sort);
    }
    co_return co_await search(std::move(request));
}

QCoro::Task<std::vector<SeriesData>> SeriesQueries::search(TitleListRequest request)
{
    SeriesListRequest list{request.excludedGroups, request.limit, request.offset, request.profileId, request.search, request.sort, request.group};
    std::vector<SeriesData> page = co_await m_context.series.getSeriesPaginated(list);
    // Portals are asked only when the stored series gave nothing, the request allows loading and a
    // single group is named. Without a group there is no category to load.
    if (!page.empty() || !request.ensureXtreamLoaded || request.group.isEmpty())
        co_return page;
    const std::vector<PlaylistRecord> portals = co_await m_context.rows.getXtreamPlaylists(request.profileId);
    for (const PlaylistRecord &portal : portals)
        co_await m_context.xtream.series().ensureCategoryLoaded(portal, request.group, true, XtreamFetchReason::searchWarmup, true);
    // Reads again, as the loads may have stored matches. The list can be moved now because the
    // first read left it intact.
    co_return co_await m_context.series.getSeriesPaginated(std::move(list));
}

// Runs the rating scan at most once per combination of profile, group, search and hidden groups.
// The request is taken by reference, so the caller has to keep it alive until the task ends.
QCoro::Task<> SeriesQueries::warmupRatings(const TitleListRequest &request)
{
    // The hidden groups are joined in sorted order because a QSet has no fixed one; equal sets
    // must give equal keys.
    const QString key = QStringList{QString::number(request.profileId), request.group, request.search,
                                    CatalogSql::sortedJoined(request.excludedGroups, QLatin1Char('|'))}
                            .join(QStringLiteral("::"));
    // Without a TMDB service the key is not recorded, so a later call can still run the scan.
    if (m_ratingWarmupKeys.contains(key) || !m_context.tmdb)
        co_return;
    // Recorded before the scan is awaited, so an equal request arriving meanwhile does not start a
    // second one.
    m_ratingWarmupKeys.insert(key);
    // Two pages' worth within 50 to 250: from offset 0, a limit of 10 gives 50, 30 gives 60 and
    // 200 gives 250.
    const int limit = std::clamp(request.offset + request.limit * 2, kWarmupMinimum, kWarmupMaximum);
    const PlaylistTmdbScans::ScanProgress noProgress;
    const int updated = co_await m_context.tmdb->scanMissingSeriesRatings(limit, noProgress);
    if (updated > 0)
        diagnostics().debug(kCategory, QStringLiteral("[SERIES] quick_rating_warmup updated=%1 profileId=%2").arg(updated).arg(request.profileId));
}

// Builds the walk shared by the pages and the count. The callbacks copy the request because they
// run after this call has returned; they also hold this object, which must outlive the walk.
GroupOrderWalk<SeriesData> SeriesQueries::groupOrderWalk(const TitleListRequest &request)
{
    GroupOrderWalk<SeriesData> walk{.excludedGroups = request.excludedGroups, .offset = request.offset, .orderedGroups = request.orderedGroups};
    walk.countOf = [this, request](QString group) {
        return getSeriesCountInternal(request.excludedGroups, std::move(group), request.profileId, request.search);
    };
    // A coroutine lambda reaches its captures through the lambda object, so the walk has to exist
    // while they are read. They are used only before the co_await.
    walk.pageOf = [this, request](int limit, int offset, QString group) -> QCoro::Task<QList<SeriesData>> {
        // Asks for a single group and does not pass on the user's group order, which the walk
        // itself applies.
        TitleListRequest page{.excludedGroups = request.excludedGroups, .limit = limit, .offset = offset, .profileId = request.profileId,
                              .sort = request.sort, .group = std::move(group), .search = request.search};
        const std::vector<SeriesData> rows = co_await getSeriesPaginated(std::move(page));
        co_return listOf(rows);
    };
    walk.allGroups = [this, profileId = request.profileId] { return m_titles.rememberedGroups(profileId); };
    return walk;
}

QCoro::Task<std::vector<SeriesData>> SeriesQueries::pageByGroupOrder(TitleListRequest request)
{
    // Done ahead of the walk, whose allGroups callback relies on the remembered groups.
    co_await m_titles.syncMemos();
    const QList<SeriesData> items = co_await pageThroughGroups(groupOrderWalk(request));
    co_return std::vector<SeriesData>(items.cbegin(), items.cend());
}

// Counts what the stored tables hold, without withUnloadedCategories, so the walk can use it for
// each group. Without search text it counts deduplicated titles, unlike its movie namesake, which
// counts rows.
QCoro::Task<qint64> SeriesQueries::getSeriesCountInternal(QSet<QString> excludedGroups, QString group, qint64 profileId, QString search)
{
    if (!search.isEmpty())
        co_return co_await m_context.series.getSeriesCount(std::move(excludedGroups), std::move(group), profileId, std::move(search));
    const TitleFilter filter{std::move(excludedGroups), std::move(group), profileId};
    co_return co_await m_titles.dedupCount(filter);
}

QCoro::Task<qint64> SeriesQueries::getSeriesCount(QSet<QString> excludedGroups, QString group, qint64 profileId, QString search)
{
    // Passes copies, since the originals are moved into the call that follows.
    const qint64 count = co_await getSeriesCountInternal(excludedGroups, group, profileId, search);
    co_return co_await m_titles.withUnloadedCategories(count, std::move(excludedGroups), std::move(group), profileId, std::move(search));
}

QCoro::Task<qint64> SeriesQueries::getSeriesItemsCount(TitleListRequest request)
{
    if (!walksGroupOrder(request))
        co_return co_await getSeriesCount(std::move(request.excludedGroups), std::move(request.group), request.profileId, QString());
    // The walk's countOf would otherwise count only the matches of the search, while this total is
    // meant for the list without one.
    request.search.clear();
    co_await m_titles.syncMemos();
    const qint64 count = co_await countThroughGroups(groupOrderWalk(request));
    // Applied once to the finished sum rather than to each group. The walk has ended by now, so
    // the request can give up its groups.
    co_return co_await m_titles.withUnloadedCategories(count, std::move(request.excludedGroups), QString(), request.profileId, QString());
}

QCoro::Task<QStringList> SeriesQueries::getSeriesGroups(std::optional<qint64> profileId)
{
    return m_titles.groups(profileId);
}

QCoro::Task<std::vector<SeriesData>> SeriesQueries::getM3USeriesPaginated(QSet<QString> excludedGroups, int limit, int offset, qint64 profileId,
                                                                          ChannelSortOption sort, QString group, QString search)
{
    // Lives in the coroutine frame, so it is still there while m3uPage runs.
    const TitleFilter filter{std::move(excludedGroups), std::move(group), profileId};
    co_return co_await m_titles.m3uPage(filter, limit, offset, sort, std::move(search));
}
