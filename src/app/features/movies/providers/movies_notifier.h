#pragma once

// The paged films of the movies tab (see MediaTabList). While the active profile's Xtream sources are
// published in the server catalogue, pages come from it, chained by the cursor of each answer, with the
// films of the M3U sources after them; otherwise, or when the catalogue fails on the first page, the
// local store pages the films of the active profile, one entry per title. A later catalogue page that
// fails is the list's error.
#include "features/movies/domain/movie_item.h"
#include "shared/media_tab/media_tab_list.h"

#include <QHash>

class MoviesNotifier : public MediaTabList<MovieItem> {
    Q_OBJECT

public:
    using MediaTabList<MovieItem>::MediaTabList;

protected:
    QCoro::Task<PaginationResult<MovieItem>> fetchPage(int page, int pageSize) override;

private:
    // None when the page is the local store's to serve.
    QCoro::Task<std::optional<PaginationResult<MovieItem>>> tryFetchCatalogPage(int page);

    std::optional<QString> m_catalogPageKey;
    // The cursor that loads each catalogue page of the current key; none for the first.
    QHash<int, std::optional<QString>> m_catalogCursors;
};
