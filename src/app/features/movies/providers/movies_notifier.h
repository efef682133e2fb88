#pragma once

// The paged films of the movies tab (see MediaTabList): the local store pages the films of the active
// profile, one entry per title.
#include "features/movies/domain/movie_item.h"
#include "shared/media_tab/media_tab_list.h"

class MoviesNotifier : public MediaTabList<MovieItem> {
    Q_OBJECT

public:
    using MediaTabList<MovieItem>::MediaTabList;

protected:
    QCoro::Task<PaginationResult<MovieItem>> fetchPage(int page, int pageSize) override;
};
