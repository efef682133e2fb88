#include "features/series/providers/series_notifier.h"

#include "core/models/channel_sort_option.h"
#include "core/providers/provider_container.h"
#include "core/search/search_policy.h"
#include "core/sync/one_shot.h"
#include "core/utils/text_spaces.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/movies/domain/movie_category_rules.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/series/domain/series_tab_rules.h"
#include "features/series/providers/series_tab_providers.h"

#include <QTimer>

SeriesNotifier::SeriesNotifier(PlaylistRepository *playlists, ProviderContainer &container, QObject *parent)
    : PaginatedNotifier<SeriesListItem>(parent)
    , m_playlists(playlists)
    , m_container(container)
{
}

void SeriesNotifier::onFilterChanged()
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

QCoro::Task<PaginationResult<SeriesListItem>> SeriesNotifier::fetchPage(int page, int)
{
    // The notifier may be gone once an await returns: only locals are used after one.
    PlaylistRepository *playlists = m_playlists;
    ProviderContainer &container = m_container;
    const std::optional<QString> group = selectedSeriesGroup(container);
    if (!playlists || MovieCategoryRules::isVirtualGroup(group))
        co_return PaginationResult<SeriesListItem>{};
    const QString typed = TextSpaces::trimmed(container.read(seriesSearchQueryProvider)->value().toString());
    const QString search = SearchPolicy::isMeaningful(typed) ? typed : QString();
    const auto sort = static_cast<ChannelSortOption>(container.read(seriesSortProvider)->value().toInt());
    const qint64 profileId = container.read(activeProfileIdIntProvider)->value().toLongLong();
    // The series listed on the earlier pages of this search.
    QSet<QString> listed;
    if (page > 0 && !search.isEmpty())
        for (const SeriesListItem &item : state().items)
            if (const SeriesData *row = item.row())
                listed.insert(SeriesTabRules::searchKey(*row));
    const QSet<QString> hidden = co_await loadHiddenSeriesCategories(container);

    SeriesGroups *groupsHolder = container.read(seriesGroupsProvider);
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
    // A search over every category looks through what is stored; inside one category it loads it.
    request.ensureXtreamLoaded = search.isEmpty() || group.has_value();
    const std::vector<SeriesData> rows = co_await playlists->getSeriesPaginated(request);

    std::vector<SeriesData> visible = SeriesTabRules::withoutHidden(rows, hidden);
    PaginationResult<SeriesListItem> result;
    if (!search.isEmpty()) {
        visible = SeriesTabRules::withoutRepeats(visible, listed);
        // Counted before the filters: a full page of rows may hold hidden series or repeats and more may follow.
        result.hasMore = int(rows.size()) == kPageSize;
    } else {
        const qint64 total = co_await playlists->getSeriesCount(request.excludedGroups, request.group, profileId, QString());
        result.hasMore = qint64(page) * kPageSize + qint64(rows.size()) < total;
        result.totalCount = int(total);
    }
    for (SeriesData &row : visible)
        result.items.append(SeriesListItem::legacy(std::move(row)));
    co_return result;
}
