/*
 * Feeds the series tab: it turns a paged list of series into cards and opens the one chosen.
 * attach subscribes to the shared providers, and their changes mostly come back through update,
 * which rebuilds the cards and m_shown together. followList decides whether the list shown is the
 * general one or a pinned one, favourites or watched. The group, sort and search setters only
 * write to their providers; the watches then bring the new value back here. Before attach the
 * getters answer with empty or default values.
 */
#include "features/categories/providers/visible_content_rules.h"
#include "features/series/presentation/series_screen_model.h"

#include "core/concurrency/background_task.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/models/channel_sort_option.h"
#include "core/providers/async_value.h"
#include "core/providers/value_holder.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/string_cleaner.h"
#include "domain/movies/movie_category_rules.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/channels/providers/channel_list_state.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/favorites/providers/favorite_paged_providers.h"
#include "features/history/providers/watched_ids_providers.h"
#include "features/history/providers/watched_list_providers.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/media_tab/watched_filter_paging.h"
#include "features/movies/providers/movies_providers.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/series/providers/series_tab_providers.h"
#include "shared/utils/image_address_rules.h"
#include "shared/widgets/app_snack_bar.h"

#include <QPointer>

namespace {

MediaCardListModel::Card cardOf(const SeriesListItem &item, const QSet<QString> &watched, const QSet<qint64> &favorites)
{
    MediaCardListModel::Card card;
    // A local row fills the whole card. A series known only from the catalogue gives title and
    // poster; its rating and favourite mark stay at the card's defaults.
    if (const SeriesData *row = item.row()) {
        card.title = StringCleaner::resolveTitle(row->groupTitle, row->name, {.tmdbTitle = row->tmdbTitle});
        card.imageUrl = resolvePosterImage(row->posterPath, row->logo, row->backdropPath).value_or(QString());
        card.titleLogoUrl = row->logoPath.value_or(QString());
        card.rating = row->rating.value_or(0);
        card.favorite = favorites.contains(row->id);
    } else if (const CatalogV2SeriesView *view = item.view()) {
        card.title = view->title;
        card.imageUrl = resolvePosterImage(view->poster).value_or(QString());
    }
    // Without a local key the series can't be looked up among the watched ones and counts as
    // unwatched.
    const std::optional<QString> key = item.localWatchedKey();
    card.watched = key && watched.contains(*key);
    return card;
}

// The pinned lists hold plain rows; wrapping them lets update treat both sources as one type.
template <typename Row> std::vector<SeriesListItem> asItems(const QList<Row> &rows)
{
    std::vector<SeriesListItem> items;
    for (const Row &row : rows)
        items.push_back(SeriesListItem::legacy(row));
    return items;
}

} // namespace

SeriesScreenModel::SeriesScreenModel(QObject *parent)
    : QObject(parent)
{
}

SeriesScreenModel::~SeriesScreenModel() = default;

void SeriesScreenModel::attach()
{
    // A container set beforehand is kept; otherwise the application's own is used. It is stored
    // before the watches are made, since followList and the getters read through m_container.
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_container = &container;
    const auto filters = [this] {
        // followList goes first: the listeners of filtersChanged and update both read the shown
        // list, which must already be the one of the new group.
        followList();
        emit filtersChanged();
        update();
    };
    m_groups = std::make_unique<ProviderWatch<MediaTabGroups>>(container, seriesGroupsProvider, &MediaTabGroups::changed, [this] { emit groupsChanged(); });
    m_selected = std::make_unique<ProviderWatch<ValueHolder>>(container, selectedSeriesGroupProvider, &ValueHolder::valueChanged, filters);
    m_sort = std::make_unique<ProviderWatch<ValueHolder>>(container, seriesSortProvider, &ValueHolder::valueChanged, filters);
    m_search = std::make_unique<ProviderWatch<ValueHolder>>(container, seriesSearchQueryProvider, &ValueHolder::valueChanged, filters);
    const auto again = [this] { update(); };
    m_hideWatched = std::make_unique<ProviderWatch<ValueHolder>>(container, hideWatchedItemsProvider, &ValueHolder::valueChanged, again);
    m_rules = std::make_unique<ProviderWatch<VisibleContentRules>>(container, visibleContentRulesProvider, &VisibleContentRules::changed, again);
    m_watchedIds = std::make_unique<ProviderWatch<WatchedIdSet>>(container, watchedSeriesIdsProvider, &AsyncValueBase::changed, again);
    m_favoriteIds = std::make_unique<ProviderWatch<ChannelListState>>(container, favoriteSeriesOnlyProvider, &ChannelListState::changed, again);
    m_series = std::make_unique<ProviderWatch<SeriesNotifier>>(container, seriesProvider, &PaginatedNotifierBase::stateChanged, again);
    // Runs once all the watches exist, so the first update already sees the watched ids, the
    // favourites and the rules for hiding.
    followList();
    emit groupsChanged();
    emit filtersChanged();
    update();
}

void SeriesScreenModel::followList()
{
    const QString group = selectedGroup();
    if (!pinnedSelected()) {
        // The watch is shared with the two functions below, which captured it. It ends only when
        // all three are cleared, so leaving one would keep the pinned list alive.
        m_pinnedWatch.reset();
        m_pinnedItems = nullptr;
        m_pinned = nullptr;
        // Cleared so that coming back to the same pinned group builds its watch again instead of
        // stopping at the comparison below.
        m_pinnedGroup.clear();
        return;
    }
    // Sort and search changes come through here too; with the same group the existing watch stays.
    if (group == m_pinnedGroup)
        return;
    m_pinnedGroup = group;
    const auto again = [this] { update(); };
    if (group == kMoviesFavoritesGroup) {
        // Shared rather than unique because std::function-like members need copyable captures and
        // both lambdas reach the list through it.
        auto watch = std::make_shared<ProviderWatch<FavoriteSeriesDataNotifier>>(*m_container, favoriteSeriesDataPaginatedProvider,
                                                                                 &PaginatedNotifierBase::stateChanged, again);
        m_pinnedItems = [watch] { return asItems(watch->holder()->state().items); };
        m_pinned = [watch]() -> PaginatedNotifierBase * { return watch->holder(); };
        m_pinnedWatch = watch;
    } else {
        // Any virtual group other than the favourites shows the watched series.
        auto watch = std::make_shared<ProviderWatch<WatchedSeriesNotifier>>(*m_container, watchedSeriesPaginatedProvider,
                                                                            &PaginatedNotifierBase::stateChanged, again);
        m_pinnedItems = [watch] { return asItems(watch->holder()->state().items); };
        m_pinned = [watch]() -> PaginatedNotifierBase * { return watch->holder(); };
        m_pinnedWatch = watch;
    }
}

ValueHolder *SeriesScreenModel::holder(const Provider<ValueHolder> &provider) const
{
    // Null before attach, so each caller tests the result.
    return m_container ? m_container->read(provider) : nullptr;
}

QStringList SeriesScreenModel::groups() const
{
    return m_groups ? m_groups->holder()->groups() : QStringList();
}

QString SeriesScreenModel::groupsStatus() const
{
    return m_groups && m_groups->holder()->hasValue() ? QStringLiteral("ready") : QStringLiteral("loading");
}

QString SeriesScreenModel::selectedGroup() const
{
    return m_container ? selectedSeriesGroup(*m_container).value_or(QString()) : QString();
}

bool SeriesScreenModel::pinnedSelected() const
{
    return MovieCategoryRules::isVirtualGroup(selectedGroup());
}

QString SeriesScreenModel::searchText() const
{
    ValueHolder *search = holder(seriesSearchQueryProvider);
    return search ? search->value().toString() : QString();
}

int SeriesScreenModel::sort() const
{
    ValueHolder *sort = holder(seriesSortProvider);
    return sort ? sort->value().toInt() : 0;
}

PaginatedNotifierBase *SeriesScreenModel::shownList() const
{
    // A pinned list goes before the general one. shownItems follows the same order, so status and
    // items come from one source.
    if (m_pinned)
        return m_pinned();
    return m_series ? m_series->holder() : nullptr;
}

std::vector<SeriesListItem> SeriesScreenModel::shownItems() const
{
    if (m_pinnedItems)
        return m_pinnedItems();
    if (!m_series)
        return {};
    const QList<SeriesListItem> &items = m_series->holder()->items();
    return {items.begin(), items.end()};
}

QString SeriesScreenModel::errorText() const
{
    const PaginatedNotifierBase *list = shownList();
    return list ? list->error() : QString();
}

bool SeriesScreenModel::reloading() const
{
    const PaginatedNotifierBase *list = shownList();
    // Page 0 with items still there means the list is being read again behind the shown cards; a
    // load with page above 0 is loadingMore instead. Pinned lists never report a reload.
    return !m_pinned && list && list->isLoading() && list->page() == 0 && list->hasItems();
}

bool SeriesScreenModel::loadingMore() const
{
    const PaginatedNotifierBase *list = shownList();
    return list && list->isLoading() && list->page() > 0;
}

bool SeriesScreenModel::hidingWatched() const
{
    // The filter is off in pinned lists; otherwise "Watched" would hide its own content.
    return !m_pinned && m_hideWatched && m_hideWatched->holder()->value().toBool();
}

int SeriesScreenModel::count() const
{
    const PaginatedNotifierBase *list = shownList();
    // -1 says that no count can be given: there is no list, or a search is typed over the general
    // list. Blank search text doesn't count as a search, and a pinned list gives its total either
    // way.
    if (!list || (!m_pinned && !searchText().trimmed().isEmpty()))
        return -1;
    return list->totalCount();
}

QVariantList SeriesScreenModel::sortMenu()
{
    QVariantList menu;
    // The menu holds the enum values as numbers, which sortTextKey and setSort take back. Sorting
    // by group has a text there but isn't offered here.
    for (const ChannelSortOption sort : {ChannelSortOption::original, ChannelSortOption::alphabetical, ChannelSortOption::recentlyAdded,
                                         ChannelSortOption::releaseDate, ChannelSortOption::rating})
        menu.append(int(sort));
    return menu;
}

QString SeriesScreenModel::sortTextKey(int sort)
{
    switch (static_cast<ChannelSortOption>(sort)) {
    case ChannelSortOption::alphabetical: return QStringLiteral("seriesSortAlphabetical");
    case ChannelSortOption::recentlyAdded: return QStringLiteral("seriesSortRecentlyAdded");
    case ChannelSortOption::releaseDate: return QStringLiteral("seriesSortReleaseDate");
    case ChannelSortOption::rating: return QStringLiteral("seriesSortRating");
    case ChannelSortOption::group: return QStringLiteral("seriesSortByCategory");
    // The original order leaves the switch and gets the default text, as does a number outside the
    // enum.
    case ChannelSortOption::original: break;
    }
    return QStringLiteral("seriesSortDefault");
}

void SeriesScreenModel::update()
{
    const PaginatedNotifierBase *list = shownList();
    if (!list)
        return;
    // Until the watched ids are read the set is empty, so nothing is hidden yet; their arrival
    // runs update again.
    const QSet<QString> watched = m_watchedIds && m_watchedIds->holder()->value() ? *m_watchedIds->holder()->value() : QSet<QString>();
    QSet<qint64> favorites;
    // While the favourites load or after they failed, none is marked from this set.
    if (m_favoriteIds && !m_favoriteIds->holder()->isLoading() && !m_favoriteIds->holder()->hasFailed())
        for (const Channel &channel : m_favoriteIds->holder()->channels())
            favorites.insert(channel.id);
    // In "My list" each card carries the favourite mark, even while the set above is still empty.
    const bool inMyList = m_pinnedGroup == kMoviesFavoritesGroup;
    const bool hide = hidingWatched();

    // m_shown and the cards are filled in step: a hidden series is left out of both, so row 3 of
    // the cards is m_shown[3] when open asks for it. Adding to only one would open the wrong
    // series.
    m_shown.clear();
    std::vector<MediaCardListModel::Card> cards;
    // "My list" and "Watched" too keep locked series out.
    const std::vector<SeriesListItem> items =
        withoutSensitiveGroups(sensitiveContentLocked(*m_container), shownItems(), &SeriesListItem::groupTitle);
    for (const SeriesListItem &item : items) {
        MediaCardListModel::Card card = cardOf(item, watched, favorites);
        // A series only in the server catalogue is never watched, so it always stays.
        if (hide && card.watched)
            continue;
        card.favorite = card.favorite || inMyList;
        cards.push_back(std::move(card));
        m_shown.push_back(item);
    }
    m_cards.update(std::move(cards));
    // The order matters: an empty list counts as Empty only when it is neither on its first load
    // nor failed. An error with items already there keeps them shown.
    if (list->isFirstLoad())
        m_status = Loading;
    else if (list->hasErrorWithNoItems())
        m_status = Failed;
    else
        m_status = m_shown.empty() ? Empty : Items;
    // When the filter hides a whole page, m_shown is empty although later pages may hold unwatched
    // series. If the helper returns true, Loading replaces the Empty set just above.
    if (loadPastWatchedPage(this, m_series ? m_series->holder() : nullptr, !m_pinned && hide, m_shown.empty()))
        m_status = Loading;
    // Sent last, when cards, m_shown and status agree.
    emit listChanged();
}

void SeriesScreenModel::selectGroup(const QString &group)
{
    ValueHolder *selected = holder(selectedSeriesGroupProvider);
    // Choosing the current group again does nothing, so the list isn't scrolled either.
    if (!selected || group == selectedGroup())
        return;
    emit scrollToTopRequested();
    // An empty name is stored as an invalid QVariant, meaning no group; selectedGroup() turns a
    // missing group back into an empty string.
    selected->setValue(group.isEmpty() ? QVariant() : QVariant(group));
}

void SeriesScreenModel::setSort(int sort)
{
    // The local holder hides the method of the same name, hence this-> in front of the call.
    if (ValueHolder *holder = this->holder(seriesSortProvider); holder && sort != this->sort())
        holder->setValue(sort);
}

void SeriesScreenModel::search(const QString &text, bool leavePinned)
{
    // Only real text leaves the pinned group; clearing the field or typing blanks keeps it. The
    // group changes before the query is set, so the new text meets the general list.
    if (leavePinned && pinnedSelected() && !text.trimmed().isEmpty())
        selectGroup(QString());
    if (leavePinned)
        emit scrollToTopRequested();
    if (ValueHolder *search = holder(seriesSearchQueryProvider))
        search->setValue(text);
}

void SeriesScreenModel::loadMore()
{
    // Views may ask repeatedly near the end of the list; a request during a running load is
    // dropped.
    if (PaginatedNotifierBase *list = shownList(); list && list->hasMore() && !list->isLoading())
        list->loadMore();
}

void SeriesScreenModel::retry()
{
    if (PaginatedNotifierBase *list = shownList())
        list->refresh();
}

void SeriesScreenModel::retryGroups()
{
    if (m_groups)
        m_groups->holder()->recompute();
}

void SeriesScreenModel::open(int row)
{
    // A row from before the last update can lie past the end and is ignored.
    if (row < 0 || row >= int(m_shown.size()))
        return;
    const SeriesListItem &item = m_shown[size_t(row)];
    // The id goes out as a double, the number type of QML's JavaScript, which holds whole numbers
    // exactly up to 2^53.
    if (const SeriesData *series = item.row())
        emit openSeriesRequested(double(series->id), series->name);
    else if (const CatalogV2SeriesView *view = item.view())
        openCatalogueSeries(*view);
}

// The view is taken by value because the caller's reference points into m_shown, which update may
// rebuild while the mirror is awaited.
QCoro::Task<> SeriesScreenModel::openCatalogueSeries(CatalogV2SeriesView view)
{
    // A catalogue series opens on the series page of its local row, made for it the first time.
    const QPointer<SeriesScreenModel> self(this);
    CatalogSeriesMirror *mirror = serviceLocator().tryGet<CatalogSeriesMirror>();
    std::optional<SeriesData> row;
    try {
        // row stays empty without a mirror service, on an error, or when the mirror gives none;
        // all three end in the same message below.
        if (mirror)
            row = co_await mirror->ensureSeriesMirror(view);
    } catch (...) {
        diagnostics().warning(QStringLiteral("Series"), QStringLiteral("Catalog V2 series not mirrored: ") + redactedErrorText(std::current_exception()));
    }
    // The page may have been closed during the wait; then neither the signal nor the message is
    // sent.
    if (!self)
        co_return;
    if (row)
        emit openSeriesRequested(double(row->id), view.title);
    else
        AppSnackBar::instance().error(AppTexts::instance().table().errorLoadingContent());
}
