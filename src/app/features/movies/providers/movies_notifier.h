#pragma once

// The paged films of the movies tab. Each page reads the selected category, the search text, the sort,
// the hidden categories and the category list from their holders, and the local store pages the
// films of the active profile, one entry per title. "My list" and "Watched" have lists of their own
// (the favourite and watched pages): selected, this list is empty.
#include "core/providers/paginated_notifier.h"
#include "features/movies/domain/movie_item.h"

#include <chrono>

class PlaylistRepository;
class ProviderContainer;

class MoviesNotifier : public PaginatedNotifier<MovieItem> {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kGroupsWait{5};

    MoviesNotifier(PlaylistRepository *playlists, ProviderContainer &container, QObject *parent = nullptr);

    const QList<MovieItem> &items() const { return state().items; }

    // Many requests in one turn of the event loop give one reload; the shown films stay meanwhile.
    void onFilterChanged();
    void dispose() { m_disposed = true; }

protected:
    QCoro::Task<PaginationResult<MovieItem>> fetchPage(int page, int pageSize) override;

private:
    PlaylistRepository *m_playlists;
    ProviderContainer &m_container;
    bool m_refreshScheduled = false;
    bool m_disposed = false;
};
