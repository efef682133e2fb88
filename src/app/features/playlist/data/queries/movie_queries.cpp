/*
 * Answers movie list and count requests by choosing between text search, a walk through the groups
 * in the user's order, and plain deduplicated pages. A page request is tried as a search first;
 * without search text it does the requested Xtream loading and warm-ups and only then reads, so
 * that newly stored data can appear in the page. Searches go to m_search and the other reads to
 * m_titles, both built on the same read context. The context's movie revision tells the group walk
 * whether a load changed what it has just read.
 */
#include "features/playlist/data/queries/movie_queries.h"

#include "core/concurrency/shared_task.h"
#include "core/services/perf_trace.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/playlist/data/xtream/xtream_catalog.h"

namespace {

// The requests write "no group" as an empty string while the Xtream calls take an optional; this
// turns the first into the second.
std::optional<QString> textOrNone(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Wraps a number that is already known as a task, the form in which the walk's countOf has to
// answer.
QCoro::Task<qint64> readyCount(qint64 count)
{
    co_return count;
}

} // namespace

// Keeps references into the context, also inside the callback given to m_titles, so the context
// must outlive this object. The callback reads the movie revision anew at each call.
MovieQueries::MovieQueries(CatalogReadContext &context)
    : m_context(context)
    , m_titles(context, TitleCatalogTable::movies(), context.xtream.movies(), [&revisions = context.revisions] { return revisions.movies(); })
    , m_search(context.db)
{
}

QList<MovieItem> MovieQueries::itemsOf(const std::vector<Movie> &rows)
{
    QList<MovieItem> items;
    items.reserve(qsizetype(rows.size()));
    for (const Movie &row : rows)
        items.append(CatalogRowConversions::movieItemFromDb(row));
    return items;
}

QCoro::Task<QList<MovieItem>> MovieQueries::getMovieItemsPaginated(TitleListRequest request)
{
    const QString search = TextSpaces::trimmed(request.search);
    // A search of blanks only counts as none and gives the plain list. A real search returns here,
    // ahead of the portal loading and the warm-ups.
    if (!search.isEmpty()) {
        MovieSearchRequest searchRequest{request.excludedGroups, request.group, request.limit, request.offset, request.profileId, search,
                                         request.sort};
        co_return co_await m_search.search(std::move(searchRequest));
    }
    const std::optional<QSet<QString>> hidden = request.excludedGroups;
    const std::optional<QString> group = textOrNone(request.group);
    const std::optional<QString> noSearch;
    // Awaited before the reads further down; otherwise films stored by this load would be absent
    // from the page.
    if (request.ensureXtreamLoaded)
        co_await m_context.xtream.movies().ensurePageLoaded(hidden, group, request.limit, request.offset, request.profileId, noSearch);
    const XtreamPrefetch::FirstLoadFilter firstLoad{hidden, group, request.limit, request.offset, request.profileId, noSearch};
    // The sort can only use values that are already there, so missing ratings are warmed up before
    // the read. This needs the request's warmupMissingRatings flag, while the release date warm-up
    // depends on the sort alone.
    if (request.warmupMissingRatings && request.sort == ChannelSortOption::rating)
        co_await m_context.xtream.prefetch().warmupMovieRatingsForFirstLoad(firstLoad);
    if (request.sort == ChannelSortOption::releaseDate)
        co_await m_context.xtream.prefetch().warmupMovieReleaseDatesForFirstLoad(firstLoad);

    // Tested before the bounded page, so a request that meets both conditions keeps the user's
    // group order.
    if (walksGroupOrder(request))
        co_return co_await pageByGroupOrder(std::move(request));
    // dedupedPageBounded takes no offset, so it can serve the first page only; a request with
    // offset 30 goes on to dedupedPage.
    if (request.boundedDeduplication && request.offset == 0) {
        const std::vector<Movie> rows =
            co_await m_titles.dedupedPageBounded(request.excludedGroups, request.limit, request.profileId, request.sort);
        co_return itemsOf(rows);
    }
    const TitleFilter filter{request.excludedGroups, request.group, request.profileId};
    const std::vector<Movie> rows = co_await m_titles.dedupedPage(filter, request.limit, request.offset, request.sort);
    co_return itemsOf(rows);
}

// Walks the ordered groups first and the remembered groups when those do not fill the page, then
// loads the portals' categories for the groups it read. request.limit plays no part here.
QCoro::Task<QList<MovieItem>> MovieQueries::pageByGroupOrder(TitleListRequest request)
{
    PerfSpan span = PerfTrace::start(QStringLiteral("MOVIES"), QStringLiteral("groupOrderPage"),
                                     {{QStringLiteral("offset"), request.offset},
                                      {QStringLiteral("limit"), GroupOrderWalk<MovieItem>::kPageSize}});
    // Read beside the walk, so that one turn of the event loop brings both.
    const SharedTask<std::vector<PlaylistRecord>> portalRows =
        SharedTask<std::vector<PlaylistRecord>>::start(m_context.rows.getXtreamPlaylists(request.profileId));
    // The group stays empty because walkGroups is given the group names separately.
    const TitleFilter filter{request.excludedGroups, QString(), request.profileId};
    GroupWalkPage<Movie> page;
    // The portals' categories of the groups read are loaded for the page; when that stored films, the
    // page is read again.
    for (int pass = 0; pass < 2; ++pass) {
        // Taken before the walk, so a write that lands during the walk also counts as a change and
        // brings the second pass.
        const qint64 revision = m_context.revisions.movies();
        // Each pass starts again from the full offset, since films stored in between can shift the
        // positions.
        GroupWalkPage<Movie> start{.skip = request.offset};
        page = co_await m_titles.walkGroups(std::move(start), request.orderedGroups, filter, request.sort);
        // A second pass awaits the read already started instead of querying the playlists again.
        const std::vector<PlaylistRecord> portals = co_await portalRows;
        // The ordered groups left the page short. The second walk continues from the page moved
        // into it, so what the first one collected is carried over.
        if (page.remaining > 0) {
            co_await m_titles.syncMemos();
            const QStringList groups = co_await m_titles.rememberedGroups(request.profileId);
            span.mark(QStringLiteral("all_groups_read"), {{QStringLiteral("groups"), int(groups.size())}});
            page = co_await m_titles.walkGroups(std::move(page), groups, filter, request.sort);
        }
        for (const QString &group : std::as_const(page.groupsRead))
            for (const PlaylistRecord &portal : portals)
                co_await m_context.xtream.movies().ensureCategoryLoaded(portal, group, true);
        // An unchanged revision means the loads stored nothing and the page stands. The second
        // pass is the last either way, so films stored by its own loads are not in this page.
        if (m_context.revisions.movies() == revision)
            break;
    }
    const QList<MovieItem> items = itemsOf(page.rows);
    span.end({{QStringLiteral("items"), int(items.size())}});
    co_return items;
}

// Replaces the caller's limit; apart from that the page is chosen as in getMovieItemsPaginated.
QCoro::Task<QList<Channel>> MovieQueries::getMoviesPaginated(TitleListRequest request)
{
    request.limit = kLegacyPageSize;
    const QList<MovieItem> items = co_await getMovieItemsPaginated(std::move(request));
    QList<Channel> channels;
    channels.reserve(items.size());
    for (const MovieItem &item : items)
        channels.append(item.toLegacyChannel());
    co_return channels;
}

// Counts text matches when the trimmed search holds something, else deduplicated titles. The
// filters copy excludedGroups and group because both are moved into the last call.
QCoro::Task<qint64> MovieQueries::getMoviesCount(QSet<QString> excludedGroups, QString group, qint64 profileId, QString search)
{
    const QString trimmed = TextSpaces::trimmed(search);
    qint64 count = 0;
    if (!trimmed.isEmpty()) {
        const TitleSearchFilter filter{profileId, group, excludedGroups};
        count = co_await m_search.count(filter, trimmed);
    } else {
        const TitleFilter filter{excludedGroups, group, profileId};
        count = co_await m_titles.dedupCount(filter);
    }
    co_return co_await m_titles.withUnloadedCategories(count, std::move(excludedGroups), std::move(group), profileId, std::move(search));
}

QCoro::Task<qint64> MovieQueries::getMovieItemsCount(TitleListRequest request)
{
    if (!walksGroupOrder(request))
        co_return co_await getMoviesCount(std::move(request.excludedGroups), std::move(request.group), request.profileId, QString());
    TitleFilter everyGroup{request.excludedGroups, QString(), request.profileId};
    // One read brings the counts of all groups, so the walk needs no query per group.
    const QHash<QString, qint64> counts = co_await m_titles.dedupCountsByGroup(std::move(everyGroup));
    GroupOrderWalk<MovieItem> walk{.excludedGroups = request.excludedGroups, .orderedGroups = request.orderedGroups};
    // value() gives 0 for a group absent from the hash. Groups of 3 and 2 titles that share one
    // film add up to 5, not 4.
    walk.countOf = [counts](QString group) { return readyCount(counts.value(group)); };
    walk.allGroups = [this, profileId = request.profileId] { return m_titles.rememberedGroups(profileId); };
    const qint64 count = co_await countThroughGroups(std::move(walk));
    // The group is empty because the walk covers more than one. The walk holds its own copy of
    // excludedGroups, so the request's can be moved.
    co_return co_await m_titles.withUnloadedCategories(count, std::move(request.excludedGroups), QString(), request.profileId, QString());
}

// Uses rowCount rather than dedupCount, so several versions of one film are counted separately.
QCoro::Task<qint64> MovieQueries::getMoviesCountInternal(QSet<QString> excludedGroups, QString group, qint64 profileId, QString search)
{
    const TitleFilter filter{std::move(excludedGroups), std::move(group), profileId};
    co_return co_await m_titles.rowCount(filter, std::move(search));
}

QCoro::Task<QStringList> MovieQueries::getMovieGroups(std::optional<qint64> profileId)
{
    return m_titles.groups(profileId);
}

QCoro::Task<QList<MovieItem>> MovieQueries::getM3UMovieItemsPaginated(QSet<QString> excludedGroups, int limit, int offset, qint64 profileId,
                                                                      ChannelSortOption sort, QString group, QString search)
{
    // A local of the coroutine, so it stays alive until m3uPage has finished.
    const TitleFilter filter{std::move(excludedGroups), std::move(group), profileId};
    const std::vector<Movie> rows = co_await m_titles.m3uPage(filter, limit, offset, sort, std::move(search));
    co_return itemsOf(rows);
}

QCoro::Task<QStringList> MovieQueries::getM3UMovieGroups(qint64 profileId)
{
    return m_titles.m3uGroups(profileId);
}
