#pragma once

// The paged series of the series tab (see MediaTabList): the local store pages the series of the active
// profile. A search lists each series once over all its pages.
#include "features/series/domain/series_list_item.h"
#include "shared/media_tab/media_tab_list.h"

class SeriesNotifier : public MediaTabList<SeriesListItem> {
    Q_OBJECT

public:
    using MediaTabList<SeriesListItem>::MediaTabList;

protected:
    QCoro::Task<PaginationResult<SeriesListItem>> fetchPage(int page, int pageSize) override;
};
