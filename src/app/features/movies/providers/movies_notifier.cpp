#include "features/movies/providers/movies_notifier.h"

#include "core/models/channel_sort_option.h"
#include "core/providers/provider_container.h"
#include "core/search/search_policy.h"
#include "core/sync/one_shot.h"
#include "core/utils/text_spaces.h"
#include "features/movies/domain/movie_category_rules.h"
#include "features/movies/providers/movies_providers.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>
#include <QTimer>

MoviesNotifier::MoviesNotifier(PlaylistRepository *playlists, ProviderContainer &container, QObject *parent)
    : PaginatedNotifier<MovieItem>(parent)
    , m_playlists(playlists)
    , m_container(container)
{
}

void MoviesNotifier::onFilterChanged()
{
    if (m_disposed || m_refreshScheduled)
        return;
    m_refreshScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshScheduled = false;
        if (!m_disposed)
            refresh();
    });
}

QCoro::Task<PaginationResult<MovieItem>> MoviesNotifier::fetchPage(int page, int)
{
    // The notifier may be gone once an await returns: only locals are used after one.
    PlaylistRepository *playlists = m_playlists;
    ProviderContainer &container = m_container;
    const std::optional<QString> group = selectedMoviesGroup(container);
    if (!playlists || MovieCategoryRules::isVirtualGroup(group))
        co_return PaginationResult<MovieItem>{};
    const QString typed = TextSpaces::trimmed(container.read(moviesSearchQueryProvider)->value().toString());
    const QString search = SearchPolicy::isMeaningful(typed) ? typed : QString();
    const auto sort = static_cast<ChannelSortOption>(container.read(moviesSortProvider)->value().toInt());
    const qint64 profileId = container.read(activeProfileIdIntProvider)->value().toLongLong();
    const QSet<QString> hidden = co_await loadedHiddenMoviesCategories(container);

    MoviesGroups *groupsHolder = container.read(moviesGroupsProvider);
    std::optional<QStringList> groups = groupsHolder->value();
    if (!groups)
        groups = co_await waitAtMost(groupsHolder->current(), container.clock(), kGroupsWait);

    TitleListRequest request;
    request.excludedGroups = MovieCategoryRules::excludedGroups(groups.value_or(QStringList()), hidden);
    request.limit = kPageSize;
    request.offset = page * kPageSize;
    request.profileId = profileId;
    request.sort = sort;
    request.group = group.value_or(QString());
    request.search = search;
    request.orderedGroups = MovieCategoryRules::orderedGroups(groups, group, hidden).value_or(QStringList());
    request.ensureXtreamLoaded = search.isEmpty();
    const QList<MovieItem> rows = co_await playlists->getMovieItemsPaginated(request);

    PaginationResult<MovieItem> result;
    result.items = MovieCategoryRules::withoutHidden(rows, hidden);
    if (!search.isEmpty()) {
        // Counted before the hidden filter: a full page of rows may hold hidden films and more may follow.
        result.hasMore = rows.size() == kPageSize;
    } else {
        const qint64 total = co_await playlists->getMoviesCount(request.excludedGroups, request.group, profileId, QString());
        result.hasMore = qint64(page + 1) * kPageSize < total;
        result.totalCount = int(total);
    }
    co_return result;
}
