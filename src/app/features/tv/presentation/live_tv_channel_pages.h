#pragma once

// The paged live channels of the Live TV screen's filters, read from its catalogue 30 at a time; a full
// page means that more may follow.
#include "features/tv/presentation/live_channel_list_model.h"
#include "features/tv/presentation/live_tv_catalog.h"

#include <functional>
#include <memory>

class LiveTvChannelPages final : public LiveChannelPages {
public:
    using Filters = std::function<LiveTvPageQuery()>;

    LiveTvChannelPages(std::shared_ptr<LiveTvCatalog> catalog, Filters filters, QObject *parent = nullptr);

protected:
    QCoro::Task<PaginationResult<AggregatedChannel>> fetchPage(int page, int pageSize) override;

private:
    std::shared_ptr<LiveTvCatalog> m_catalog;
    Filters m_filters;
};
