#include "features/series/providers/series_tab_providers.h"

#include "core/models/channel_sort_option.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_watch.h"
#include "core/providers/qml_provider_registry.h"
#include "core/search/search_policy.h"
#include "core/services/diagnostics_service.h"
#include "core/sync/one_shot.h"
#include "core/utils/text_spaces.h"
#include "di/service_locator.h"
#include "features/catalog_v2/data/catalog_v2_series_repository.h"
#include "features/categories/data/category_orders_repository.h"
#include "features/categories/providers/category_orders_providers.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/movies/domain/movie_category_rules.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/providers/provider_ingest_readiness_state.h"

#include <QPointer>

namespace {

const QString kSeriesContentType = QStringLiteral("SERIES");
const QString kLogCategory = QStringLiteral("Series");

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
    container.read(selectedSeriesGroupProvider)->setValue(group ? QVariant(*group) : QVariant());
}

// The catalogue's categories then those of the M3U sources; none when the catalogue is not published,
// does not answer or fails (the local categories are shown then).
QCoro::Task<std::optional<QStringList>> catalogueGroups(ProviderContainer &container, CatalogV2SeriesRepository *catalogue, PlaylistRepository *playlists)
{
    const std::optional<QString> backendId = backendProfileId(container);
    if (!catalogue || !container.read(providerIngestReadinessProvider)->canUsePublishedXtreamCatalog(backendId))
        co_return std::nullopt;
    const qint64 profileId = activeProfileId(container);
    QStringList groups;
    try {
        if (!co_await catalogue->isAvailable())
            co_return std::nullopt;
        groups = co_await catalogue->listSeriesGroups(*backendId);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Catalog V2 series groups failed: ") + redactedErrorText(std::current_exception()));
        co_return std::nullopt;
    }
    if (profileId > 0 && playlists)
        for (const QString &group : co_await playlists->getM3USeriesGroups(profileId))
            if (!groups.contains(group))
                groups.append(group);
    co_return groups;
}

} // namespace

std::optional<QString> selectedSeriesGroup(ProviderContainer &container)
{
    const QVariant value = container.read(selectedSeriesGroupProvider)->value();
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toString();
}

SeriesGroups::SeriesGroups(ProviderContainer &container, CatalogV2SeriesRepository *catalogue)
    : m_container(container)
    , m_catalogue(catalogue)
{
    const auto again = [this] { recompute(); };
    m_watches.push_back(watch(container, hiddenSeriesCategoriesProvider, &ActiveHiddenCategories::changed, again));
    m_watches.push_back(watch(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, again));
    m_watches.push_back(watch(container, activeProfileBackendIdProvider, &ValueHolder::valueChanged, again));
    m_watches.push_back(watch(container, providerIngestReadinessProvider, &ProviderIngestReadinessState::changed, again));
    m_watches.push_back(std::make_shared<ProviderWatch<CategoryOrdersView>>(container, activeCategoryOrdersProvider, kSeriesContentType,
                                                                            &CategoryOrdersView::changed, again));
    recompute();
}

SeriesGroups::~SeriesGroups() = default;

void SeriesGroups::recompute()
{
    m_current = SharedTask<QStringList>::start(compute(++m_generation));
}

QCoro::Task<QStringList> SeriesGroups::compute(quint64 generation)
{
    const QPointer<SeriesGroups> alive(this);
    ProviderContainer &container = m_container;
    CatalogV2SeriesRepository *catalogue = m_catalogue;
    const auto current = [&alive, generation] { return alive && generation == alive->m_generation; };
    QStringList groups;
    try {
        PlaylistRepository *playlists = registered<PlaylistRepository>();
        const qint64 profileId = activeProfileId(container);
        const std::optional<qint64> profile = profileId > 0 ? std::optional<qint64>(profileId) : std::nullopt;
        const std::optional<QStringList> published = co_await catalogueGroups(container, catalogue, playlists);
        if (!alive)
            co_return groups;
        if (published)
            groups = *published;
        else if (playlists)
            groups = co_await playlists->getSeriesGroups(profile);
        if (!alive)
            co_return groups;
        const QSet<QString> hidden = co_await loadHiddenSeriesCategories(container);
        if (!alive)
            co_return groups;
        groups.removeIf([&hidden](const QString &group) { return hidden.contains(group); });
        if (profile) {
            if (CategoryOrdersRepository *orders = registered<CategoryOrdersRepository>()) {
                const CategoryOrderMap saved = co_await orders->getCategoryOrders(kSeriesContentType, profileId);
                groups = CategoryOrdersRepository::applyCustomOrder(groups, saved);
            }
        }
        // A source whose categories load on demand opens on a category that can load.
        if (!published && playlists && !groups.isEmpty() && current() && !selectedSeriesGroup(container)) {
            const bool anyXtream = co_await playlists->hasXtreamPlaylists();
            const bool anySeries = !anyXtream || co_await playlists->hasAnySeries(profile);
            if (!anySeries && current() && !selectedSeriesGroup(container))
                setSelectedGroup(container, groups.front());
        }
        if (current() && MovieCategoryRules::shouldClearSelection(groups, selectedSeriesGroup(container)))
            setSelectedGroup(container, std::nullopt);
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Error fetching series groups: ") + redactedErrorText(std::current_exception()));
        groups.clear();
    }
    if (current()) {
        m_value = groups;
        emit changed();
    }
    co_return groups;
}

const Provider<SeriesGroups> seriesGroupsProvider([](ProviderRef &ref) {
    CacheForExtension::cacheFor(ref, SeriesProviderTimes::kGroupsKeptFor);
    return std::make_unique<SeriesGroups>(ref.container(), registered<CatalogV2SeriesRepository>());
});

const Provider<ValueHolder> selectedSeriesGroupProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(); },
                                                        ProviderLifetime::keepForProcess);

const Provider<ValueHolder> seriesSortProvider(
    [](ProviderRef &) { return std::make_unique<ValueHolder>(static_cast<int>(ChannelSortOption::original)); }, ProviderLifetime::keepForProcess);

const Provider<ValueHolder> seriesSearchQueryProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(QString()); },
                                                      ProviderLifetime::keepForProcess);

namespace {

// What the list's reactions remember of the holders they follow, to tell a real change from a repeat.
struct SeriesReactions {
    std::vector<std::shared_ptr<void>> watches;
    std::unique_ptr<ClockTimer> searchDebounce;
    std::optional<QString> group;
    QString search;
    int sort = 0;
    std::optional<QSet<QString>> hidden;
    std::optional<CategoryOrderMap> orders;
    qint64 profileId = 0;
};

void followFilters(ProviderContainer &container, SeriesNotifier *notifier, SeriesReactions *r)
{
    ProviderContainer *c = &container;
    r->group = selectedSeriesGroup(container);
    r->search = container.read(seriesSearchQueryProvider)->value().toString();
    r->sort = container.read(seriesSortProvider)->value().toInt();
    r->profileId = activeProfileId(container);

    r->watches.push_back(watch(container, selectedSeriesGroupProvider, &ValueHolder::valueChanged, [r, c, notifier] {
        const std::optional<QString> next = selectedSeriesGroup(*c);
        if (std::exchange(r->group, next) != next)
            notifier->onFilterChanged();
    }));
    r->watches.push_back(watch(container, seriesSearchQueryProvider, &ValueHolder::valueChanged, [r, c, notifier] {
        const QString previous = TextSpaces::trimmed(r->search);
        r->search = c->read(seriesSearchQueryProvider)->value().toString();
        const QString next = TextSpaces::trimmed(r->search);
        if (previous == next || (!SearchPolicy::isMeaningful(previous) && !SearchPolicy::isMeaningful(next)))
            return;
        r->searchDebounce.reset();
        if (SearchPolicy::isMeaningful(next))
            r->searchDebounce = c->clock().startTimer(SeriesProviderTimes::kSearchDebounce, [notifier] { notifier->onFilterChanged(); });
        else
            notifier->onFilterChanged();
    }));
    r->watches.push_back(watch(container, seriesSortProvider, &ValueHolder::valueChanged, [r, c, notifier] {
        const int next = c->read(seriesSortProvider)->value().toInt();
        if (std::exchange(r->sort, next) != next)
            notifier->onFilterChanged();
    }));
    r->watches.push_back(watch(container, hiddenSeriesCategoriesProvider, &ActiveHiddenCategories::changed, [r, c, notifier] {
        const QSet<QString> next = c->read(hiddenSeriesCategoriesProvider)->state();
        if (MovieCategoryRules::sameHiddenGroups(std::exchange(r->hidden, next), next))
            return;
        if (MovieCategoryRules::isGroupHidden(selectedSeriesGroup(*c), next))
            setSelectedGroup(*c, std::nullopt);
        notifier->onFilterChanged();
    }));
    r->hidden = container.read(hiddenSeriesCategoriesProvider)->state();
    // The first saved order to arrive reloads nothing; a later change does.
    r->watches.push_back(std::make_shared<ProviderWatch<CategoryOrdersView>>(
        container, activeCategoryOrdersProvider, kSeriesContentType, &CategoryOrdersView::changed, [r, c, notifier] {
            const CategoryOrderMap next = c->read(activeCategoryOrdersProvider, kSeriesContentType)->orders();
            const std::optional<CategoryOrderMap> previous = std::exchange(r->orders, next);
            if (previous && *previous != next)
                notifier->onFilterChanged();
        }));
    // Pages read the category list for their order: it stays while the list does.
    r->watches.push_back(watch(container, seriesGroupsProvider, &SeriesGroups::changed, [] {}));
    r->watches.push_back(watch(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, [r, c, notifier] {
        const qint64 next = activeProfileId(*c);
        if (std::exchange(r->profileId, next) != next)
            notifier->onFilterChanged();
    }));
}

} // namespace

const Provider<SeriesNotifier> seriesProvider(
    [](ProviderRef &ref) {
        auto notifier = std::make_unique<SeriesNotifier>(registered<PlaylistRepository>(), ref.container());
        auto reactions = std::make_shared<SeriesReactions>();
        followFilters(ref.container(), notifier.get(), reactions.get());
        notifier->loadMore();
        SeriesNotifier *raw = notifier.get();
        ref.onDispose([reactions, raw] {
            reactions->searchDebounce.reset();
            reactions->watches.clear();
            raw->dispose();
        });
        return notifier;
    },
    ProviderLifetime::keepForProcess);

void registerSeriesTabProviders()
{
    QmlProviderRegistry &registry = QmlProviderRegistry::instance();
    registry.add(QStringLiteral("seriesGroups"), seriesGroupsProvider);
    registry.add(QStringLiteral("selectedSeriesGroup"), selectedSeriesGroupProvider);
    registry.add(QStringLiteral("seriesSort"), seriesSortProvider);
    registry.add(QStringLiteral("seriesSearchQuery"), seriesSearchQueryProvider);
    registry.add(QStringLiteral("series"), seriesProvider);
}
