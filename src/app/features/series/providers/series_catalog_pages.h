#pragma once

// The series tab's pages from the server catalogue, taken when the active profile's Xtream sources are
// published there: the catalogue's series, then the profile's M3U series paged beside them (the
// catalogue does not hold them). A later page loads from the cursor its page before left under the
// same filters; without one the local store serves it (see CatalogCursorChain).
#include "core/models/channel_sort_option.h"
#include "core/providers/paginated_state.h"
#include "features/media_tab/catalog_cursor_chain.h"
#include "features/series/domain/series_list_item.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <optional>

class CatalogV2SeriesRepository;
class PlaylistRepository;

struct SeriesCatalogPageFilters {
    QString backendProfileId;
    // Empty: every category.
    QString group{};
    // Empty: a browse page.
    QString search{};
    ChannelSortOption sort = ChannelSortOption::original;
    QSet<QString> excludedGroups{};
    // The local profile whose M3U series follow the catalogue's.
    qint64 profileId = 0;
};

class SeriesCatalogPages {
public:
    // None: the local store serves the page (no cursor for it under these filters, or page 0 failed).
    // A later page's failure reaches the caller. `listed`: the identities of the cards of the pages
    // before (joinedTitles); a series they list already is left out. The page's total is the
    // catalogue's own (joinedListTotal makes the list's of it).
    QCoro::Task<std::optional<PaginationResult<SeriesListItem>>> page(CatalogV2SeriesRepository &catalogue, PlaylistRepository &playlists,
                                                                      SeriesCatalogPageFilters filters, int page,
                                                                      QSet<QString> listed);

    static QString keyOf(const SeriesCatalogPageFilters &filters);

private:
    CatalogCursorChain m_chain;
};
