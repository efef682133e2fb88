/*
 * Builds one page of the series tab by joining a page from the server catalogue with the page of
 * M3U series at the same index. The cursor chain, keyed by the filters, is the only state carried
 * between calls: each served page leaves the cursor the next one needs, so pages have to be asked
 * for in order. A failure on page 0 ends in an empty optional, while a failure on a later page is
 * logged and thrown on.
 */
#include "features/series/providers/series_catalog_pages.h"

#include "core/concurrency/background_task.h"
#include "core/services/diagnostics_service.h"
#include "features/catalog_v2/data/catalog_v2_lists.h"
#include "features/catalog_v2/data/catalog_v2_series_repository.h"
#include "features/media_tab/joined_titles.h"
#include "features/playlist/data/playlist_repository.h"


namespace {

// Applies to each of the two lists separately, so a joined page can hold up to 60 cards.
constexpr int kPageSize = 30;

} // namespace

// Whatever changes the catalogue's listing belongs in this key; otherwise a cursor taken under one
// listing would continue another.
QString SeriesCatalogPages::keyOf(const SeriesCatalogPageFilters &filters)
{
    return CatalogV2Lists::pageChainKey(filters.backendProfileId, filters.group, filters.search, filters.sort, filters.excludedGroups);
}

QCoro::Task<std::optional<PaginationResult<SeriesListItem>>> SeriesCatalogPages::page(CatalogV2SeriesRepository &catalogue,
                                                                                      PlaylistRepository &playlists,
                                                                                      SeriesCatalogPageFilters filters, int page,
                                                                                      QSet<QString> listed)
{
    const std::optional<CatalogCursorChain::Link> link = m_chain.start(keyOf(filters), page);
    if (!link)
        co_return std::nullopt;

    try {
        CatalogListRequest request;
        request.limit = kPageSize;
        request.backendProfileId = filters.backendProfileId;
        request.query = filters.search;
        request.sort = filters.sort;
        request.cursor = link->cursor;
        if (!filters.excludedGroups.isEmpty())
            request.excludeGroups = filters.excludedGroups;
        if (!filters.group.isEmpty())
            request.group = filters.group;
        // Once the catalogue has listed its last series, its later pages hold only the M3U series.
        CatalogPage<CatalogV2SeriesView> served = link->ended ? CatalogPage<CatalogV2SeriesView>{} : co_await catalogue.listSeries(std::move(request));
        m_chain.keep(*link, page, served.nextCursor);

        std::vector<SeriesData> m3u;
        // The offset counts M3U rows alone: page 2 skips 60 of them, however many series the
        // catalogue gave.
        if (filters.profileId > 0)
            m3u = co_await playlists.getM3USeriesPaginated(filters.excludedGroups, kPageSize, page * kPageSize, filters.profileId, filters.sort,
                                                           filters.group, filters.search);
        PaginationResult<SeriesListItem> result;
        for (CatalogV2SeriesView &view : served.items)
            result.items.append(SeriesListItem::catalogV2(std::move(view)));
        for (SeriesData &row : m3u)
            result.items.append(SeriesListItem::legacy(std::move(row)));
        result.items = joinedTitles(listed, std::move(result.items), &SeriesListItem::titleIdentity);
        // Moving the rows out left the vector's size as it was, so this still counts the rows
        // read, before the join dropped any. Exactly 30 rows promise another page, which may turn
        // out empty.
        result.hasMore = served.hasMore || int(m3u.size()) == kPageSize;
        result.totalCount = served.totalCount;
        co_return result;
    } catch (...) {
        diagnostics().warning(QStringLiteral("Series"), QStringLiteral("Catalog v2 series page failed: ")
                                                            + redactedErrorText(std::current_exception()));
        if (page > 0)
            throw;
        m_chain.drop(*link);
    }
    co_return std::nullopt;
}
