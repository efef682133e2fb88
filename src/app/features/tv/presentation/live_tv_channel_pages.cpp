/*
 * Turns a page number into an offset query on the catalogue, with the filters as they stand when
 * the page is asked for.
 */
#include "features/tv/presentation/live_tv_channel_pages.h"

LiveTvChannelPages::LiveTvChannelPages(std::shared_ptr<LiveTvCatalog> catalog, Filters filters, QObject *parent)
    : LiveChannelPages(parent)
    , m_catalog(std::move(catalog))
    , m_filters(std::move(filters))
{
}

QCoro::Task<PaginationResult<AggregatedChannel>> LiveTvChannelPages::fetchPage(int page, int pageSize)
{
    const std::shared_ptr<LiveTvCatalog> catalog = m_catalog;
    LiveTvPageQuery query = m_filters();
    // Pages count from 0: page 2 of 30 starts at row 60.
    query.offset = page * pageSize;
    query.limit = pageSize;
    PaginationResult<AggregatedChannel> result;
    result.items = co_await catalog->page(query);
    // A total that is an exact multiple of the page size costs one more, empty, fetch.
    result.hasMore = result.items.size() >= pageSize;
    co_return result;
}
