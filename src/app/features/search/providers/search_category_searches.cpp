/*
 * Runs the movie and the series part of a search through one shared template, besideLocalRows(),
 * which a Road of callbacks fits to each category. searchMovies() and searchSeries() start the
 * local rows, choose between the server road and the local title search, and pass the running task
 * to withLocalRows(), which joins both. The server road tries a relevance page, then cursor
 * paging, then the local search, and asks `superseded` between steps so that an outdated run stops
 * early. The two relevance page loaders work apart from such runs and fetch the page behind a
 * given cursor.
 */
#include "features/search/providers/search_category_searches.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/channel_clean_rules_factory.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/search/providers/search_local_titles.h"

namespace {

const QString kLogName = QStringLiteral("Search");

void developerLine(const QString &line)
{
    DiagnosticsLogger::developerLog(kLogName, line);
}

// Wraps a list already at hand as a task, so that it can stand where a repository or catalogue
// call is expected.
template<typename Item>
QCoro::Task<QList<Item>> ready(QList<Item> items)
{
    co_return items;
}

// Takes the task by value: it then lives in this coroutine's frame until the rows have arrived.
QCoro::Task<QList<SeriesData>> asList(QCoro::Task<std::vector<SeriesData>> rows)
{
    const std::vector<SeriesData> loaded = co_await std::move(rows);
    co_return QList<SeriesData>(loaded.cbegin(), loaded.cend());
}

// The clean rules are fetched when this is called, which is when the local search starts, not when
// the Road is filled in.
SearchTitleCandidatesInput localTitleSearch(const QString &query, const QSet<QString> &hidden)
{
    return SearchTitleCandidatesInput{.search = TitleCandidateRankingInput{.query = query},
                                      .hiddenGroups = hidden,
                                      .rules = *ChannelCleanRulesFactory::instance().currentRules()};
}

} // namespace

// One category's way through the server catalogue: how its pages are read and turned into items, and
// the local search that serves when the catalogue cannot.
template<typename Item, typename View>
struct SearchCategorySearches::Road {
    QString plural;
    QString singular;
    std::function<QCoro::Task<bool>()> isAvailable;
    std::function<QCoro::Task<bool>()> isSearchRelevanceEnabled;
    std::function<QCoro::Task<CatalogPage<View>>(CatalogListRequest)> list;
    // Movies pass through unchanged; series views become local rows here, and some may drop out on
    // the way.
    std::function<QCoro::Task<QList<Item>>(QList<View>)> toItems;
    std::function<QCoro::Task<QList<Item>>()> searchLocally;
    // Series wait for the local rows before mirroring the first paged answer, and stop when they failed.
    bool firstPageWaitsForLocalRows = false;
};

CatalogListRequest SearchCategorySearches::listRequest(int limit, const QString &query, const QSet<QString> &hidden,
                                                       std::optional<QString> cursor, bool relevance) const
{
    CatalogListRequest request;
    request.limit = limit;
    // A missing backend id becomes an empty string. The server road is entered only with a
    // non-empty one, and the relevance page loaders overwrite this field.
    request.backendProfileId = m_services.environment.activeProfileBackendId().value_or(QString());
    request.query = query;
    request.cursor = std::move(cursor);
    // With nothing hidden the field stays unset, so no empty exclusion list is put into the
    // request.
    if (!hidden.isEmpty())
        request.excludeGroups = hidden;
    if (relevance)
        request.sortOverride = CatalogV2Sort::relevance;
    return request;
}

template<typename Item>
QCoro::Task<CategoryOutcome<Item>> SearchCategorySearches::withLocalRows(LocalRows<Item> localRows, QCoro::Task<CategoryOutcome<Item>> body)
{
    // co_await is not allowed inside a catch handler, so the failure is kept here and rethrown
    // once the rows have been awaited.
    std::exception_ptr bodyFailure;
    CategoryOutcome<Item> outcome;
    try {
        outcome = co_await std::move(body);
    } catch (...) {
        bodyFailure = std::current_exception();
    }
    // The local rows are always waited for, and their failure is the one that leaves.
    co_await localRows;
    // Reached only when the rows loaded. If both sides fail, the await above has already thrown
    // and the body's failure is dropped.
    if (bodyFailure)
        std::rethrow_exception(bodyFailure);
    co_return outcome;
}

template<typename Item, typename View>
QCoro::Task<CategoryOutcome<Item>> SearchCategorySearches::besideLocalRows(Road<Item, View> road, QSet<QString> hidden,
                                                                           LocalRows<Item> localRows, QString query, int generation)
{
    if (co_await road.isSearchRelevanceEnabled()) {
        std::exception_ptr failure;
        try {
            const CatalogListRequest request = listRequest(kRelevancePageSize, query, hidden, std::nullopt, true);
            const CatalogPage<View> page = co_await road.list(request);
            // Awaited before toItems(), so no series of this page is mirrored when the local rows
            // have failed.
            const QList<Item> local = co_await localRows;
            const QList<Item> items = co_await road.toItems(page.items);
            // Server items keep their order and the local rows follow. With 50 items, 3 local rows
            // and a reported total of 120, the outcome holds 53 items and a total of 123; without
            // a reported total it stays empty.
            CategoryOutcome<Item> outcome{items + local, std::nullopt, page.nextCursor, true};
            if (page.totalCount)
                outcome.totalCount = *page.totalCount + int(local.size());
            co_return outcome;
        } catch (...) {
            failure = std::current_exception();
        }
        // Only an unavailable relevance search goes on to the paged one. Any other failure,
        // including one of the local rows, leaves here without a fallback.
        if (!isCatalogRelevanceUnavailable(failure))
            std::rethrow_exception(failure);
        developerLine(QStringLiteral("Catalog v2 relevance unavailable for %1; falling back to the legacy search once").arg(road.plural));
        // A newer run may have started during the awaits above; paging through the catalogue for
        // the old one would be wasted work.
        if (m_services.superseded(generation))
            co_return CategoryOutcome<Item>();
    }
    try {
        if (co_await road.isAvailable()) {
            QList<Item> items;
            QSet<QString> seenCursors;
            std::optional<QString> cursor;
            for (int page = 0;; ++page) {
                // Checked before a request, so the line is logged only when 20 pages were read and
                // the last still offered a new cursor. At 500 per page that is at most 10000
                // requested items.
                if (page >= kPagedSearchPageCap) {
                    developerLine(QStringLiteral("Catalog v2 %1 search stopped at the %2-page cap (%3 items); results may be incomplete")
                                      .arg(road.singular)
                                      .arg(kPagedSearchPageCap)
                                      .arg(items.size()));
                    break;
                }
                // Returns the pages gathered so far without the local rows; withLocalRows() still
                // waits for those.
                if (m_services.superseded(generation))
                    co_return CategoryOutcome<Item>{items};
                const CatalogListRequest request = listRequest(kPagedSearchPageSize, query, hidden, cursor, false);
                const CatalogPage<View> answer = co_await road.list(request);
                if (page == 0 && road.firstPageWaitsForLocalRows) {
                    bool localRowsRead = true;
                    try {
                        co_await localRows;
                    } catch (...) {
                        localRowsRead = false;
                    }
                    // The failure is not lost: withLocalRows() awaits the same shared task and
                    // raises it. Letting it escape here would reach the outer catch and start a
                    // local search whose result is then discarded.
                    if (!localRowsRead)
                        co_return CategoryOutcome<Item>();
                }
                items.append(co_await road.toItems(answer.items));
                // A repeated cursor would otherwise circle until the page cap. If the answers
                // carry the cursors a, b, a, the third one is already known, so paging ends with
                // three pages kept.
                if (!answer.hasMore || !answer.nextCursor || answer.nextCursor->isEmpty() || seenCursors.contains(*answer.nextCursor))
                    break;
                seenCursors.insert(*answer.nextCursor);
                cursor = answer.nextCursor;
            }
            const QList<Item> local = co_await localRows;
            // Neither `ranked` nor `fromRelevance` is set, so the joined list makes no claim about
            // its order.
            co_return CategoryOutcome<Item>{items + local};
        }
    } catch (...) {
        // Covers the availability question, the listing and the conversion alike. Pages already
        // gathered are dropped, and the local search below replaces them.
        developerLine(QStringLiteral("Catalog v2 %1 search failed: %2").arg(road.singular, ErrorDescription(std::current_exception()).text));
    }
    // Also reached without a failure, when isAvailable() answers false. The local rows are not
    // appended to this outcome.
    const QList<Item> items = co_await road.searchLocally();
    co_return CategoryOutcome<Item>{.items = items, .ranked = true};
}

bool SearchCategorySearches::serverSide(bool published, bool catalogueThere) const
{
    // An absent and an empty backend id count the same: both lead to the local search.
    return m_services.environment.catalogV2VodEnabled() && published && catalogueThere
        && !m_services.environment.activeProfileBackendId().value_or(QString()).isEmpty();
}

QCoro::Task<CategoryOutcome<MovieItem>> SearchCategorySearches::searchMovies(QSet<QString> hidden, qint64 profileId, QString query, int generation)
{
    const bool published = m_services.environment.canUsePublishedXtreamCatalog();
    // Started before the catalogue is asked, so both loads run side by side. Unpublished, an empty
    // list stands in, and the later steps need no special case.
    LocalRows<MovieItem> localRows = LocalRows<MovieItem>::start(
        published ? m_services.playlists.getM3UMovieItemsPaginated(hidden, -1, 0, profileId, ChannelSortOption::alphabetical, QString(), query)
                  : ready(QList<MovieItem>()));
    Road<MovieItem, MovieItem> road;
    road.plural = QStringLiteral("movies");
    road.singular = QStringLiteral("movie");
    // Query and hidden set are captured by copy because the call may come only after several
    // awaits. `this` is a plain pointer, so the object must outlive the run.
    road.searchLocally = [this, hidden, profileId, query] {
        return SearchLocalTitles::movies(m_services.playlists.movieTextSearch(), TitleSearchFilter{profileId, QString(), hidden},
                                         localTitleSearch(query, hidden));
    };
    SearchMovieCatalog *catalogue = m_services.catalog.movies;
    if (!serverSide(published, catalogue)) {
        QCoro::Task<QList<MovieItem>> local = road.searchLocally();
        QCoro::Task<CategoryOutcome<MovieItem>> body = outcomeOf(std::move(local));
        // The rows' content is not used on this branch; only their failure counts, and it fails
        // the category even when the local search succeeded.
        co_return co_await withLocalRows(std::move(localRows), std::move(body));
    }
    road.isAvailable = [catalogue] { return catalogue->isAvailable(); };
    road.isSearchRelevanceEnabled = [catalogue] { return catalogue->isSearchRelevanceEnabled(); };
    road.list = [catalogue](CatalogListRequest request) { return catalogue->listMovies(std::move(request)); };
    road.toItems = [](QList<MovieItem> items) { return ready(std::move(items)); };
    // The shared task is copied here and moved in the next statement, so both coroutines await one
    // load. The order matters: after the move there would be nothing left to copy.
    QCoro::Task<CategoryOutcome<MovieItem>> body = besideLocalRows(std::move(road), hidden, localRows, query, generation);
    co_return co_await withLocalRows(std::move(localRows), std::move(body));
}

QCoro::Task<CategoryOutcome<SeriesData>> SearchCategorySearches::searchSeries(QSet<QString> hidden, qint64 profileId, QString query,
                                                                             int generation)
{
    const bool published = m_services.environment.canUsePublishedXtreamCatalog();
    LocalRows<SeriesData> localRows = LocalRows<SeriesData>::start(
        published ? asList(m_services.playlists.getM3USeriesPaginated(hidden, -1, 0, profileId, ChannelSortOption::alphabetical, QString(), query))
                  : ready(QList<SeriesData>()));
    Road<SeriesData, CatalogV2SeriesView> road;
    road.plural = QStringLiteral("series");
    road.singular = QStringLiteral("series");
    road.firstPageWaitsForLocalRows = true;
    road.searchLocally = [this, hidden, profileId, query] {
        return SearchLocalTitles::series(m_services.series.textCandidates(), TitleSearchFilter{profileId, QString(), hidden},
                                         localTitleSearch(query, hidden));
    };
    SearchSeriesCatalog *catalogue = m_services.catalog.series;
    // Series need the mirror as well as the catalogue, since their pages become rows only through
    // it.
    if (!serverSide(published, catalogue && m_services.catalog.mirror)) {
        QCoro::Task<QList<SeriesData>> local = road.searchLocally();
        QCoro::Task<CategoryOutcome<SeriesData>> body = outcomeOf(std::move(local));
        co_return co_await withLocalRows(std::move(localRows), std::move(body));
    }
    road.isAvailable = [catalogue] { return catalogue->isAvailable(); };
    road.isSearchRelevanceEnabled = [catalogue] { return catalogue->isSearchRelevanceEnabled(); };
    road.list = [catalogue](CatalogListRequest request) { return catalogue->listSeries(std::move(request)); };
    road.toItems = [this](QList<CatalogV2SeriesView> views) { return mirrored(std::move(views)); };
    QCoro::Task<CategoryOutcome<SeriesData>> body = besideLocalRows(std::move(road), hidden, localRows, query, generation);
    co_return co_await withLocalRows(std::move(localRows), std::move(body));
}

template<typename Item>
QCoro::Task<CategoryOutcome<Item>> SearchCategorySearches::outcomeOf(QCoro::Task<QList<Item>> items)
{
    // Marks the result as ranked, so this wrapper suits only lists that come from the local title
    // search.
    QList<Item> found = co_await std::move(items);
    co_return CategoryOutcome<Item>{.items = std::move(found), .ranked = true};
}

QCoro::Task<QList<SeriesData>> SearchCategorySearches::mirrored(QList<CatalogV2SeriesView> views)
{
    // The mirror must be set; the callers in this class check it before they get here.
    const QList<CatalogSeriesMirrorResult> results = co_await m_services.catalog.mirror->ensureSeriesMirrors(std::move(views));
    QList<SeriesData> rows;
    // One failed item does not cost the page: of 50 views with 2 failures, 48 rows are returned.
    for (const CatalogSeriesMirrorResult &result : results) {
        if (result.series)
            rows.append(*result.series);
        else
            developerLine(QStringLiteral("Catalog v2 series mirror failed for %1: %2").arg(result.view.catalogItemId, result.error));
    }
    co_return rows;
}

QCoro::Task<std::optional<SearchCategorySearches::RelevancePage<MovieItem>>> SearchCategorySearches::loadMovieRelevancePage(QString cursor,
                                                                                                                           QString query,
                                                                                                                           QString backendId)
{
    SearchMovieCatalog *catalogue = m_services.catalog.movies;
    if (!catalogue)
        co_return std::nullopt;
    // The hidden groups are read now, so a page asked for after a change uses the new set.
    CatalogListRequest request = listRequest(kRelevancePageSize, query, m_services.environment.hiddenMovieCategories(), cursor, true);
    // The caller's backend id replaces the environment's, which keeps the request on the profile
    // the caller names even if the active one has changed.
    request.backendProfileId = backendId;
    // A failure here goes to the caller; unlike a search run, a further page has no local
    // fallback.
    const CatalogPage<MovieItem> page = co_await catalogue->listMovies(request);
    co_return RelevancePage<MovieItem>{page.items, page.nextCursor, page.totalCount};
}

QCoro::Task<std::optional<SearchCategorySearches::RelevancePage<SeriesData>>> SearchCategorySearches::loadSeriesRelevancePage(
    QString cursor, QString query, QString backendId, std::function<bool()> stillCurrent)
{
    SearchSeriesCatalog *catalogue = m_services.catalog.series;
    if (!catalogue || !m_services.catalog.mirror)
        co_return std::nullopt;
    CatalogListRequest request = listRequest(kRelevancePageSize, query, m_services.environment.hiddenSeriesCategories(), cursor, true);
    request.backendProfileId = backendId;
    const CatalogPage<CatalogV2SeriesView> page = co_await catalogue->listSeries(request);
    // The caller gets the same empty answer as for a missing catalogue, and no rows are mirrored
    // for a search that has moved on.
    if (!stillCurrent())
        co_return std::nullopt;
    const QList<SeriesData> rows = co_await mirrored(page.items);
    // Cursor and total come from the server's page, so they hold even when some of its items could
    // not be mirrored and `rows` is shorter.
    co_return RelevancePage<SeriesData>{rows, page.nextCursor, page.totalCount};
}
