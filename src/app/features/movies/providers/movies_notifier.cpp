#include "features/movies/providers/movies_notifier.h"

#include "features/movies/domain/movie_category_rules.h"
#include "features/movies/providers/movies_providers.h"
#include "features/playlist/data/playlist_repository.h"
#include "shared/media_tab/media_tab_kind.h"

QCoro::Task<PaginationResult<MovieItem>> MoviesNotifier::fetchPage(int page, int)
{
    // The notifier may be gone once an await returns: only locals are used after one.
    PlaylistRepository *playlists = m_playlists;
    if (!playlists)
        co_return PaginationResult<MovieItem>{};
    std::optional<MediaTabPageRequest> asked = co_await mediaTabPageRequest(m_container, moviesTabKind(), page);
    if (!asked)
        co_return PaginationResult<MovieItem>{};
    TitleListRequest &request = asked->request;
    request.ensureXtreamLoaded = request.search.isEmpty();
    const QList<MovieItem> rows = co_await playlists->getMovieItemsPaginated(request);

    PaginationResult<MovieItem> result;
    result.items = MovieCategoryRules::withoutHidden(rows, asked->hidden);
    if (!request.search.isEmpty()) {
        // Counted before the hidden filter: a full page of rows may hold hidden films and more may follow.
        result.hasMore = rows.size() == kPageSize;
    } else {
        const qint64 total = co_await playlists->getMoviesCount(request.excludedGroups, request.group, request.profileId, QString());
        result.hasMore = qint64(page + 1) * kPageSize < total;
        result.totalCount = int(total);
    }
    co_return result;
}
