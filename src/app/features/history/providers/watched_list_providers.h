#pragma once

// The watched movies and series of the active profile: paged lists of 30 history rows each, resolved
// to catalogue items, and whole lists built from the watched keys (kept a minute after the watched
// screen closed). All of them are built anew on a profile switch; a profile that is not a local id in
// decimal has no watched items.
#include "core/database/tables/series_table.h"
#include "core/providers/async_value.h"
#include "core/providers/paginated_notifier.h"
#include "core/providers/provider.h"
#include "domain/movies/movie_item.h"

class HistoryRepository;
class PlaylistRepository;

// Pages of watched rows of one type, resolved to catalogue items.
template <typename Item> class WatchedPagesNotifier : public PaginatedNotifier<Item> {
public:
    WatchedPagesNotifier(HistoryRepository *history, PlaylistRepository *playlists, QString profileId, QObject *parent = nullptr);

protected:
    // Every page is 30 history rows, whatever `pageSize` asks; `hasMore` and the total count rows,
    // not the items they resolve to.
    QCoro::Task<PaginationResult<Item>> fetchPage(int page, int pageSize) override;

private:
    HistoryRepository *m_history;
    PlaylistRepository *m_playlists;
    QString m_profileId;
};

using WatchedMovieItemsNotifier = WatchedPagesNotifier<MovieItem>;
using WatchedSeriesNotifier = WatchedPagesNotifier<SeriesData>;

extern const Provider<WatchedMovieItemsNotifier> watchedMovieItemsPaginatedProvider;
extern const Provider<WatchedSeriesNotifier> watchedSeriesPaginatedProvider;
extern const Provider<AsyncValue<QList<MovieItem>>> watchedMovieItemsProvider;
// The same movies as playable records.
extern const Provider<AsyncValue<QList<Channel>>> watchedMoviesProvider;
extern const Provider<AsyncValue<QList<SeriesData>>> watchedSeriesProvider;

// Every watched list and watched-key set read again, by every view that shows them.
void invalidateWatchedProviders(ProviderContainer &container);
