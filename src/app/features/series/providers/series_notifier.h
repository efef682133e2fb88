#pragma once

// The paged series of the series tab. Each page reads the selected category, the search text, the sort,
// the hidden categories and the category list from their holders; the local store pages the series of
// the active profile. A search lists each series once over all its pages. "My list" and "Watched" have
// lists of their own (the favourite and watched pages): selected, this list is empty.
#include "core/providers/paginated_notifier.h"
#include "features/series/domain/series_list_item.h"

#include <chrono>

class PlaylistRepository;
class ProviderContainer;

class SeriesNotifier : public PaginatedNotifier<SeriesListItem> {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kGroupsWait{5};

    SeriesNotifier(PlaylistRepository *playlists, ProviderContainer &container, QObject *parent = nullptr);

    const QList<SeriesListItem> &items() const { return state().items; }

    // Many requests in one turn of the event loop give one reload; the shown series stay meanwhile.
    void onFilterChanged();
    void dispose() { m_disposed = true; }

protected:
    QCoro::Task<PaginationResult<SeriesListItem>> fetchPage(int page, int pageSize) override;

private:
    PlaylistRepository *m_playlists;
    ProviderContainer &m_container;
    bool m_refreshScheduled = false;
    bool m_disposed = false;
};
