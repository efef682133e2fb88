/*
 * Joins the film tab's shared provider holders to one QML view. The setters write to the holders,
 * and the holders' change signals come back through the watches set up in attach() and end in
 * update(). That method takes the pages of the list the selected group picks, drops locked and
 * watched films, and rebuilds the cards, the matching film list and the status. The getters read
 * the container on demand and fall back to neutral values while there is none. activate() turns a
 * row into a request for a film's page, after finding a local row id for catalogue films.
 */
#include "features/categories/providers/visible_content_rules.h"
#include "features/movies/presentation/movies_screen_model.h"

#include "core/concurrency/background_task.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/models/channel_sort_option.h"
#include "core/providers/provider_watch.h"
#include "core/search/search_policy.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"
#include "core/utils/text_spaces.h"
#include "domain/movies/movie_category_rules.h"
#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/favorites/providers/favorite_paged_providers.h"
#include "features/history/providers/watched_ids_providers.h"
#include "features/history/providers/watched_list_providers.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/media_tab/watched_filter_paging.h"
#include "features/movies/presentation/movie_cards.h"
#include "features/movies/providers/movies_providers.h"
#include "features/profile/providers/parental_control_providers.h"

#include <QPointer>

namespace {

using MovieList = PaginatedNotifier<MovieItem>;

// The holder type is erased to void so that watches on different kinds of provider fit in one
// vector; the shared pointer still destroys the real ProviderWatch.
template <typename Holder, typename Signal>
std::shared_ptr<void> watch(ProviderContainer &container, const Provider<Holder> &provider, Signal signal, std::function<void()> onChange)
{
    return std::make_shared<ProviderWatch<Holder>>(container, provider, signal, std::move(onChange));
}

bool tmdbTitlesEnabled()
{
    PreferencesStore *preferences = serviceLocator().tryGet<PreferencesStore>();
    // Titles count as enabled when there is no preferences store or the key was never written; it
    // takes a stored false to turn them off.
    return !preferences || preferences->getBool(QStringLiteral("tmdb_enabled")).value_or(true);
}

// Takes the item by value so that the coroutine owns it while suspended. No mirror service gives
// an empty result, whereas a failing mirror throws to the caller.
QCoro::Task<std::optional<qint64>> mirroredRowId(MovieItem item)
{
    CatalogMirrorService *mirror = serviceLocator().tryGet<CatalogMirrorService>();
    if (!mirror)
        co_return std::nullopt;
    const Movie row = co_await mirror->ensureMovieMirror(std::move(item));
    co_return row.id;
}

} // namespace

MoviesScreenModel::MoviesScreenModel(QObject *parent)
    : QObject(parent)
{
}

MoviesScreenModel::~MoviesScreenModel() = default;

// Meant to run once per model: the watches are appended to m_watches, so a second call would
// answer each change twice. A container given through setContainer() must be set before this,
// since the watches are bound to the one found here.
void MoviesScreenModel::attach()
{
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_container = &container;
    const auto again = [this] { update(); };
    const auto filters = [this] {
        // The pinned watch moves first, so that later changes in the newly chosen list reach
        // update().
        followPinnedList();
        emit filtersChanged();
        update();
    };
    m_watches.push_back(watch(container, moviesGroupsProvider, &MediaTabGroups::changed, [this] { emit groupsChanged(); }));
    m_watches.push_back(watch(container, selectedMoviesGroupProvider, &ValueHolder::valueChanged, filters));
    m_watches.push_back(watch(container, moviesSortProvider, &ValueHolder::valueChanged, filters));
    m_watches.push_back(watch(container, moviesSearchQueryProvider, &ValueHolder::valueChanged, filters));
    m_watches.push_back(watch(container, hideWatchedItemsProvider, &ValueHolder::valueChanged, filters));
    m_watches.push_back(watch(container, moviesProvider, &PaginatedNotifierBase::stateChanged, again));
    m_watches.push_back(watch(container, watchedMovieIdsProvider, &AsyncValueBase::changed, again));
    m_watches.push_back(watch(container, visibleContentRulesProvider, &VisibleContentRules::changed, again));
    // The holders may already carry values when the model is attached, so the groups, the filters
    // and the list are announced once here without waiting for a change.
    followPinnedList();
    emit groupsChanged();
    emit filtersChanged();
    update();
}

// Follows the list behind "My list" or "Watched" while that group is selected. Other groups leave
// m_pinnedWatch empty, because the ordinary list is already watched for the model's whole life by
// attach().
void MoviesScreenModel::followPinnedList()
{
    const QString group = selectedGroup();
    m_pinnedWatch.reset();
    if (group == kMoviesFavoritesGroup)
        m_pinnedWatch = watch(*m_container, favoriteMovieItemsPaginatedProvider, &PaginatedNotifierBase::stateChanged, [this] { update(); });
    else if (group == kMoviesWatchedGroup)
        m_pinnedWatch = watch(*m_container, watchedMovieItemsPaginatedProvider, &PaginatedNotifierBase::stateChanged, [this] { update(); });
}

// Picks the list by the group selected at the time of the call, so paging, retrying and counting
// all act on the list being viewed. Null while there is no container.
PaginatedNotifierBase *MoviesScreenModel::list() const
{
    if (!m_container)
        return nullptr;
    const QString group = selectedGroup();
    if (group == kMoviesFavoritesGroup)
        return m_container->read(favoriteMovieItemsPaginatedProvider);
    if (group == kMoviesWatchedGroup)
        return m_container->read(watchedMovieItemsPaginatedProvider);
    return m_container->read(moviesProvider);
}

const QList<MovieItem> *MoviesScreenModel::listItems() const
{
    // The cast is unchecked: each provider that list() can return has to hold a PaginatedNotifier
    // of MovieItem. The result points into that notifier's state and is not a copy, so it should
    // not be kept.
    const auto *paged = static_cast<const MovieList *>(list());
    return paged ? &paged->state().items : nullptr;
}

void MoviesScreenModel::update()
{
    PaginatedNotifierBase *paged = list();
    const QList<MovieItem> *items = listItems();
    if (!paged || !items)
        return;
    // Stays empty until the watched ids have loaded; the watch on watchedMovieIdsProvider runs
    // update() again when they change.
    QSet<QString> watchedIds;
    const WatchedIdSet *watched = m_container->read(watchedMovieIdsProvider);
    if (watched && watched->value())
        watchedIds = *watched->value();
    const bool tmdbTitles = tmdbTitlesEnabled();
    // "My list" and "Watched" too keep locked titles out.
    QList<MovieItem> shown = withoutSensitiveGroups(sensitiveContentLocked(*m_container), *items, [](const MovieItem &item) { return item.group; });
    // Pinned views ignore the hide-watched switch, which could otherwise take out the very films
    // that the "Watched" list is made of.
    const bool filterWatched = !pinned() && hideWatched();
    if (filterWatched)
        shown.removeIf([&watchedIds](const MovieItem &item) { return MovieCards::isWatched(item, watchedIds); });
    std::vector<MediaCardListModel::Card> cards;
    cards.reserve(size_t(shown.size()));
    for (const MovieItem &item : shown)
        cards.push_back(MovieCards::card(item, watchedIds, tmdbTitles));
    // m_shown and m_cards must come from the same list in the same order, because activate() uses
    // one row number for both.
    m_shown = shown;
    m_cards.update(std::move(cards));

    // The order of the tests matters. Emptiness is judged on the filtered films, so a loaded page
    // whose films are all locked counts as Empty. While the first page reloads over existing items
    // the status stays Items, so the empty text does not flash up.
    if (paged->isFirstLoad())
        m_status = Loading;
    else if (paged->hasErrorWithNoItems())
        m_status = Failed;
    else if (shown.isEmpty() && !reloading())
        m_status = Empty;
    else
        m_status = Items;
    // A true answer overrides the status chosen above, so a page emptied by the watched filter
    // shows as Loading while the list moves on, not as Empty.
    if (loadPastWatchedPage(this, paged, filterWatched, shown.isEmpty()))
        m_status = Loading;
    // Sent even when the status is unchanged, since the count, the paging flags and the empty
    // texts are announced by the same signal.
    emit stateChanged();
}

QStringList MoviesScreenModel::groups() const
{
    return m_container ? m_container->read(moviesGroupsProvider)->groups() : QStringList();
}

bool MoviesScreenModel::groupsLoaded() const
{
    return m_container && m_container->read(moviesGroupsProvider)->hasValue();
}

void MoviesScreenModel::retryGroups()
{
    if (m_container)
        m_container->read(moviesGroupsProvider)->recompute();
}

QString MoviesScreenModel::selectedGroup() const
{
    return m_container ? selectedMoviesGroup(*m_container).value_or(QString()) : QString();
}

void MoviesScreenModel::setSelectedGroup(const QString &group)
{
    // An empty name is stored as an invalid QVariant, meaning no group; selectedGroup() gives that
    // back as an empty string.
    if (m_container)
        m_container->read(selectedMoviesGroupProvider)->setValue(group.isEmpty() ? QVariant() : QVariant(group));
}

int MoviesScreenModel::sort() const
{
    return m_container ? m_container->read(moviesSortProvider)->value().toInt() : 0;
}

void MoviesScreenModel::setSort(int sort)
{
    if (m_container)
        m_container->read(moviesSortProvider)->setValue(sort);
}

QString MoviesScreenModel::searchText() const
{
    return m_container ? m_container->read(moviesSearchQueryProvider)->value().toString() : QString();
}

// The text is trimmed for the test alone and stored as typed, so the field reads back what was
// written. The group is cleared before the text is stored, so the new search is not first applied
// to the pinned list.
void MoviesScreenModel::setSearchText(const QString &text)
{
    if (!m_container)
        return;
    // A search looks through all films: typing in "My list" or "Watched" leaves it.
    if (pinned() && SearchPolicy::isMeaningful(TextSpaces::trimmed(text)))
        setSelectedGroup(QString());
    m_container->read(moviesSearchQueryProvider)->setValue(text);
}

bool MoviesScreenModel::hideWatched() const
{
    return m_container && m_container->read(hideWatchedItemsProvider)->value().toBool();
}

bool MoviesScreenModel::pinned() const
{
    return MovieCategoryRules::isVirtualGroup(selectedGroup());
}

QString MoviesScreenModel::emptyTitle() const
{
    const AppLocalizations &texts = AppTexts::instance().table();
    const QString group = selectedGroup();
    if (group == kMoviesFavoritesGroup)
        return texts.favoritesEmptyTitle();
    if (group == kMoviesWatchedGroup)
        return texts.watchedEmptyTitle();
    return texts.noResults();
}

// The pinned views show their title alone. Elsewhere the text depends on whether the hide-watched
// switch is on.
QString MoviesScreenModel::emptyMessage() const
{
    if (pinned())
        return {};
    const AppLocalizations &texts = AppTexts::instance().table();
    return hideWatched() ? texts.moviesAllWatched() : texts.tryChangingFilters();
}

// True while the first page loads again over items that are still shown; a first load has no
// items, and a further page has a number above 0.
bool MoviesScreenModel::reloading() const
{
    const PaginatedNotifierBase *paged = list();
    return paged && paged->isLoading() && paged->page() == 0 && paged->hasItems();
}

bool MoviesScreenModel::loadingMore() const
{
    const PaginatedNotifierBase *paged = list();
    return paged && paged->isLoading() && paged->page() > 0;
}

bool MoviesScreenModel::hasMore() const
{
    const PaginatedNotifierBase *paged = list();
    return paged && paged->hasMore();
}

// Prefers the total the list reports. Without one, a search with 12 films loaded gives 12, but the
// same 12 while browsing give -1, because more may exist than were loaded.
int MoviesScreenModel::activeCount() const
{
    const PaginatedNotifierBase *paged = list();
    if (!paged)
        return -1;
    if (paged->totalCount() >= 0)
        return paged->totalCount();
    // A list that loaded empty counts none, whatever its kind; a search counts what it found.
    if (!paged->hasItems())
        return paged->isFirstLoad() && paged->isLoading() ? -1 : 0;
    if (pinned() || !SearchPolicy::isMeaningful(TextSpaces::trimmed(searchText())))
        return -1;
    return paged->itemCount();
}

// The numbers are the enum's own values, the same ones that setSort() and sortLabel() take.
QVariantList MoviesScreenModel::sortOptions()
{
    QVariantList options;
    for (const ChannelSortOption sort : {ChannelSortOption::original, ChannelSortOption::alphabetical, ChannelSortOption::recentlyAdded,
                                         ChannelSortOption::releaseDate, ChannelSortOption::rating})
        options.append(int(sort));
    return options;
}

QString MoviesScreenModel::sortLabel(int sort)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    switch (static_cast<ChannelSortOption>(sort)) {
    case ChannelSortOption::alphabetical:
        return texts.moviesSortAlphabetical();
    case ChannelSortOption::recentlyAdded:
        return texts.moviesSortRecentlyAdded();
    case ChannelSortOption::releaseDate:
        return texts.moviesSortReleaseDate();
    case ChannelSortOption::rating:
        return texts.moviesSortRating();
    // Has a label although sortOptions() does not offer this order, so a sort value set elsewhere
    // can still be named.
    case ChannelSortOption::group:
        return texts.moviesSortByCategory();
    case ChannelSortOption::original:
        break;
    }
    return texts.moviesSortDefault();
}

void MoviesScreenModel::loadMore()
{
    if (PaginatedNotifierBase *paged = list())
        paged->loadMore();
}

void MoviesScreenModel::retry()
{
    if (PaginatedNotifierBase *paged = list())
        paged->refresh(false);
}

// Ignores rows out of range and any press made while a detail page is open or being prepared;
// detailClosed() lets the next one through.
void MoviesScreenModel::activate(int row)
{
    if (m_detailOpen || row < 0 || row >= m_shown.size())
        return;
    // Copied, because update() may replace m_shown while the mirroring below is under way. The
    // title is read from the card so that the page opens under the title the user saw.
    const MovieItem item = m_shown.at(row);
    const QString title = m_cards.data(m_cards.index(row), MediaCardListModel::TitleRole).toString();
    m_detailOpen = true;
    if (!item.isServerCatalogueItem()) {
        // The id travels as a double, which holds whole numbers exactly up to 2^53.
        emit openMovieRequested(double(item.id), title);
        return;
    }
    // A catalogue film opens on its mirrored row, never on the hash that stands for its id.
    [](QPointer<MoviesScreenModel> self, MovieItem item, QString title) -> QCoro::Task<> {
        // The lambda captures nothing on purpose: its parameters are kept in the coroutine's
        // frame, whereas captures would die with the temporary lambda at the first suspension.
        std::optional<qint64> rowId;
        try {
            rowId = co_await mirroredRowId(std::move(item));
        } catch (...) {
            // A failure is logged and leaves rowId empty, so it ends in the same notice as a
            // missing mirror service.
            diagnostics().warning(QStringLiteral("Movies"), QStringLiteral("Catalog V2 movie mirror failed: ") + redactedErrorText(std::current_exception()));
        }
        // The screen may have been destroyed during the await, so this test has to come before any
        // use of self.
        if (!self)
            co_return;
        if (!rowId) {
            // No page will open and so none will report its closing; without this reset the model
            // would ignore every later press.
            self->m_detailOpen = false;
            emit self->noticeRequested(QStringLiteral("error"), AppTexts::instance().table().moviesCataloguePlaybackUnavailable());
            co_return;
        }
        emit self->openMovieRequested(double(*rowId), title);
    }(QPointer(this), item, title);
}
