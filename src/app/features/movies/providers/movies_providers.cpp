#include "features/movies/providers/movies_providers.h"

#include "core/models/channel_sort_option.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_watch.h"
#include "core/providers/qml_provider_registry.h"
#include "core/search/search_policy.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"
#include "core/sync/one_shot.h"
#include "core/utils/text_spaces.h"
#include "di/service_locator.h"
#include "features/catalog_v2/data/catalog_v2_movie_repository.h"
#include "features/categories/data/category_orders_repository.h"
#include "features/categories/providers/category_orders_providers.h"
#include "features/categories/providers/hidden_categories_notifier.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/movies/domain/movie_category_rules.h"
#include "features/playlist/data/background_task.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/providers/provider_ingest_readiness_state.h"

#include <QPointer>

namespace {

const QString kMovieContentType = QStringLiteral("MOVIE");
const QString kLogCategory = QStringLiteral("Movies");

template <typename Service> Service *registered()
{
    return serviceLocator().isRegistered<Service>() ? &serviceLocator().get<Service>() : nullptr;
}

template <typename Holder, typename Signal>
std::shared_ptr<void> watch(ProviderContainer &container, const Provider<Holder> &provider, Signal signal, std::function<void()> onChange)
{
    return std::make_shared<ProviderWatch<Holder>>(container, provider, signal, std::move(onChange));
}

qint64 activeProfileId(ProviderContainer &container)
{
    return container.read(activeProfileIdIntProvider)->value().toLongLong();
}

std::optional<QString> backendProfileId(ProviderContainer &container)
{
    const QVariant value = container.read(activeProfileBackendIdProvider)->value();
    if (value.isNull() || !value.isValid() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    return value.toString();
}

void setSelectedGroup(ProviderContainer &container, const std::optional<QString> &group)
{
    container.read(selectedMoviesGroupProvider)->setValue(group ? QVariant(*group) : QVariant());
}

} // namespace

std::optional<QString> selectedMoviesGroup(ProviderContainer &container)
{
    const QVariant value = container.read(selectedMoviesGroupProvider)->value();
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toString();
}

QCoro::Task<QSet<QString>> loadedHiddenMoviesCategories(ProviderContainer &container)
{
    ActiveHiddenCategories *holder = container.read(hiddenMoviesCategoriesProvider);
    if (HiddenCategoriesNotifier *notifier = holder ? holder->notifier() : nullptr) {
        try {
            co_await waitAtMost(notifier->firstLoad(), container.clock(), MoviesProviderTimes::kHiddenCategoriesWait);
        } catch (...) {
            // The holder went before its first load ended (a profile switch or the end of the process).
            co_return QSet<QString>();
        }
    }
    holder = container.read(hiddenMoviesCategoriesProvider);
    co_return holder ? holder->state() : QSet<QString>();
}

MoviesGroups::MoviesGroups(ProviderContainer &container, CatalogV2MovieRepository *catalogue)
    : m_container(container)
    , m_catalogue(catalogue)
{
    const auto again = [this] { recompute(); };
    m_watches.push_back(watch(container, hiddenMoviesCategoriesProvider, &ActiveHiddenCategories::changed, again));
    m_watches.push_back(watch(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, again));
    m_watches.push_back(watch(container, activeProfileBackendIdProvider, &ValueHolder::valueChanged, again));
    m_watches.push_back(watch(container, providerIngestReadinessProvider, &ProviderIngestReadinessState::changed, again));
    m_watches.push_back(std::make_shared<ProviderWatch<CategoryOrdersView>>(container, activeCategoryOrdersProvider, kMovieContentType,
                                                                            &CategoryOrdersView::changed, again));
    recompute();
}

MoviesGroups::~MoviesGroups() = default;

void MoviesGroups::recompute()
{
    m_current = SharedTask<QStringList>::start(compute(++m_generation));
}

QCoro::Task<QStringList> MoviesGroups::compute(quint64 generation)
{
    const QPointer<MoviesGroups> alive(this);
    ProviderContainer &container = m_container;
    CatalogV2MovieRepository *catalogue = m_catalogue;
    const auto current = [&alive, generation] { return alive && generation == alive->m_generation; };
    QStringList groups;
    try {
        PlaylistRepository *playlists = registered<PlaylistRepository>();
        const qint64 profileId = activeProfileId(container);
        const std::optional<qint64> profile = profileId > 0 ? std::optional<qint64>(profileId) : std::nullopt;
        const std::optional<QString> backendId = backendProfileId(container);
        const bool published = container.read(providerIngestReadinessProvider)->canUsePublishedXtreamCatalog(backendId);
        bool fromCatalogue = false;
        if (published && catalogue) {
            // A catalogue that fails leaves the local categories rather than none at all.
            try {
                if (co_await catalogue->isAvailable()) {
                    groups = co_await catalogue->listMovieGroups(*backendId);
                    fromCatalogue = true;
                }
            } catch (...) {
                diagnostics().warning(kLogCategory, QStringLiteral("Catalog V2 movie groups failed: ") + redactedErrorText(std::current_exception()));
                groups.clear();
            }
            if (!alive)
                co_return groups;
        }
        if (fromCatalogue && profile && playlists) {
            for (const QString &group : co_await playlists->getM3UMovieGroups(*profile))
                if (!groups.contains(group))
                    groups.append(group);
        } else if (!fromCatalogue && playlists) {
            groups = co_await playlists->getMovieGroups(profile);
        }
        if (!alive)
            co_return groups;
        const QSet<QString> hidden = co_await loadedHiddenMoviesCategories(container);
        if (!alive)
            co_return groups;
        groups.removeIf([&hidden](const QString &group) { return hidden.contains(group); });
        if (profile) {
            if (CategoryOrdersRepository *orders = registered<CategoryOrdersRepository>()) {
                const CategoryOrderMap saved = co_await orders->getCategoryOrders(kMovieContentType, profileId);
                groups = CategoryOrdersRepository::applyCustomOrder(groups, saved);
            }
        }
        // A source whose categories load on demand opens on a category that can load.
        if (!fromCatalogue && playlists && !groups.isEmpty() && current() && !selectedMoviesGroup(container)) {
            const bool anyXtream = co_await playlists->hasXtreamPlaylists();
            const bool anyMovie = !anyXtream || co_await playlists->hasAnyMovies(profile);
            if (!anyMovie && current() && !selectedMoviesGroup(container))
                setSelectedGroup(container, groups.front());
        }
        if (current() && MovieCategoryRules::shouldClearSelection(groups, selectedMoviesGroup(container)))
            setSelectedGroup(container, std::nullopt);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Error fetching movies groups: ") + redactedErrorText(std::current_exception()));
        groups.clear();
    }
    if (current()) {
        m_value = groups;
        emit changed();
    }
    co_return groups;
}

const Provider<MoviesGroups> moviesGroupsProvider([](ProviderRef &ref) {
    CacheForExtension::cacheFor(ref, MoviesProviderTimes::kGroupsKeptFor);
    return std::make_unique<MoviesGroups>(ref.container(), registered<CatalogV2MovieRepository>());
});

const Provider<ValueHolder> selectedMoviesGroupProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(); },
                                                        ProviderLifetime::keepForProcess);

const Provider<ValueHolder> moviesSortProvider(
    [](ProviderRef &) { return std::make_unique<ValueHolder>(static_cast<int>(ChannelSortOption::original)); }, ProviderLifetime::keepForProcess);

const Provider<ValueHolder> moviesSearchQueryProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(QString()); },
                                                      ProviderLifetime::keepForProcess);

const Provider<ValueHolder> hideWatchedItemsProvider(
    [](ProviderRef &) {
        PreferencesStore *preferences = registered<PreferencesStore>();
        auto holder = std::make_unique<ValueHolder>(preferences ? preferences->getBool(kHideWatchedItemsPreference).value_or(false) : false);
        if (preferences)
            QObject::connect(holder.get(), &ValueHolder::valueChanged, holder.get(), [preferences, raw = holder.get()] {
                preferences->setBool(kHideWatchedItemsPreference, raw->value().toBool());
            });
        return holder;
    },
    ProviderLifetime::keepForProcess);

namespace {

// What the list's reactions remember of the holders they follow, to tell a real change from a repeat.
struct MoviesReactions {
    std::vector<std::shared_ptr<void>> watches;
    std::unique_ptr<ClockTimer> searchDebounce;
    std::optional<QString> group;
    QString search;
    int sort = 0;
    std::optional<QSet<QString>> hidden;
    std::optional<CategoryOrderMap> orders;
    qint64 profileId = 0;
};

void followFilters(ProviderContainer &container, MoviesNotifier *notifier, MoviesReactions *r)
{
    ProviderContainer *c = &container;
    r->group = selectedMoviesGroup(container);
    r->search = container.read(moviesSearchQueryProvider)->value().toString();
    r->sort = container.read(moviesSortProvider)->value().toInt();
    r->profileId = activeProfileId(container);

    r->watches.push_back(watch(container, selectedMoviesGroupProvider, &ValueHolder::valueChanged, [r, c, notifier] {
        const std::optional<QString> next = selectedMoviesGroup(*c);
        if (std::exchange(r->group, next) != next)
            notifier->onFilterChanged();
    }));
    r->watches.push_back(watch(container, moviesSearchQueryProvider, &ValueHolder::valueChanged, [r, c, notifier] {
        const QString previous = TextSpaces::trimmed(r->search);
        r->search = c->read(moviesSearchQueryProvider)->value().toString();
        const QString next = TextSpaces::trimmed(r->search);
        if (previous == next || (!SearchPolicy::isMeaningful(previous) && !SearchPolicy::isMeaningful(next)))
            return;
        r->searchDebounce.reset();
        if (SearchPolicy::isMeaningful(next))
            r->searchDebounce = c->clock().startTimer(MoviesProviderTimes::kSearchDebounce, [notifier] { notifier->onFilterChanged(); });
        else
            notifier->onFilterChanged();
    }));
    r->watches.push_back(watch(container, moviesSortProvider, &ValueHolder::valueChanged, [r, c, notifier] {
        const int next = c->read(moviesSortProvider)->value().toInt();
        if (std::exchange(r->sort, next) != next)
            notifier->onFilterChanged();
    }));
    r->watches.push_back(watch(container, hiddenMoviesCategoriesProvider, &ActiveHiddenCategories::changed, [r, c, notifier] {
        const QSet<QString> next = c->read(hiddenMoviesCategoriesProvider)->state();
        if (MovieCategoryRules::sameHiddenGroups(std::exchange(r->hidden, next), next))
            return;
        if (MovieCategoryRules::isGroupHidden(selectedMoviesGroup(*c), next))
            setSelectedGroup(*c, std::nullopt);
        notifier->onFilterChanged();
    }));
    r->hidden = container.read(hiddenMoviesCategoriesProvider)->state();
    // The first saved order to arrive reloads nothing; a later change does.
    r->watches.push_back(std::make_shared<ProviderWatch<CategoryOrdersView>>(
        container, activeCategoryOrdersProvider, kMovieContentType, &CategoryOrdersView::changed, [r, c, notifier] {
            const CategoryOrderMap next = c->read(activeCategoryOrdersProvider, kMovieContentType)->orders();
            const std::optional<CategoryOrderMap> previous = std::exchange(r->orders, next);
            if (previous && *previous != next)
                notifier->onFilterChanged();
        }));
    // Pages read the category list for their order: it stays while the list does.
    r->watches.push_back(watch(container, moviesGroupsProvider, &MoviesGroups::changed, [] {}));
    r->watches.push_back(watch(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, [r, c, notifier] {
        const qint64 next = activeProfileId(*c);
        if (std::exchange(r->profileId, next) != next)
            notifier->onFilterChanged();
    }));
}

} // namespace

const Provider<MoviesNotifier> moviesProvider(
    [](ProviderRef &ref) {
        auto notifier = std::make_unique<MoviesNotifier>(registered<PlaylistRepository>(), ref.container());
        auto reactions = std::make_shared<MoviesReactions>();
        followFilters(ref.container(), notifier.get(), reactions.get());
        notifier->loadMore();
        MoviesNotifier *raw = notifier.get();
        ref.onDispose([reactions, raw] {
            reactions->searchDebounce.reset();
            reactions->watches.clear();
            raw->dispose();
        });
        return notifier;
    },
    ProviderLifetime::keepForProcess);

void registerMoviesProviders()
{
    QmlProviderRegistry &registry = QmlProviderRegistry::instance();
    registry.add(QStringLiteral("moviesGroups"), moviesGroupsProvider);
    registry.add(QStringLiteral("selectedMoviesGroup"), selectedMoviesGroupProvider);
    registry.add(QStringLiteral("moviesSort"), moviesSortProvider);
    registry.add(QStringLiteral("moviesSearchQuery"), moviesSearchQueryProvider);
    registry.add(QStringLiteral("hideWatchedItems"), hideWatchedItemsProvider);
    registry.add(QStringLiteral("movies"), moviesProvider);
}
