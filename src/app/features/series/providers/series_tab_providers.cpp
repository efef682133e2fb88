/*
 * Describes the series tab once, as a MediaTabKind, and builds the tab's providers around it. The
 * category list and the paged list receive that same description, so both work from the same
 * selection, sort, search and hidden-category providers. The category list is cached for a limited
 * time, while the other four are kept for the process. QML finds them by the names that
 * registerSeriesTabProviders() adds to the registry.
 */
#include "features/series/providers/series_tab_providers.h"

#include "core/di/service_locator.h"
#include "core/models/channel_sort_option.h"
#include "core/providers/cache_for.h"
#include "core/providers/qml_provider_registry.h"
#include "features/catalog_v2/data/catalog_v2_series_repository.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/media_tab/media_tab_kind.h"
#include "features/media_tab/media_tab_list.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_session_value.h"

const MediaTabKind &seriesTabKind()
{
    // Built on the first call instead of during static initialisation, because it refers to
    // namespace-scope providers, one of them defined in another source file.
    static const MediaTabKind kind{
        .contentType = QStringLiteral("SERIES"),
        .logCategory = QStringLiteral("Series"),
        .logNoun = QStringLiteral("series"),
        .selectedGroup = selectedSeriesGroupProvider,
        .sort = seriesSortProvider,
        .searchQuery = seriesSearchQueryProvider,
        .hiddenCategories = hiddenSeriesCategoriesProvider,
        .groups = seriesGroupsProvider,
        .catalogue =
            [] {
                // Looked up each time the tab asks for its catalogue, so a repository registered
                // after the kind was built is still found.
                CatalogV2SeriesRepository *catalogue = serviceLocator().tryGet<CatalogV2SeriesRepository>();
                if (!catalogue)
                    return MediaTabCatalogue{};
                // Both lambdas hold the raw pointer, so the repository must outlive the returned
                // catalogue.
                return MediaTabCatalogue{.isAvailable = [catalogue] { return catalogue->isAvailable(); },
                                         .listGroups = [catalogue](QString id) { return catalogue->listSeriesGroups(std::move(id)); }};
            },
        .localGroups = [](PlaylistRepository &playlists, std::optional<qint64> profile) { return playlists.getSeriesGroups(profile); },
        .m3uGroups = [](PlaylistRepository &playlists, qint64 profile) { return playlists.getM3USeriesGroups(profile); },
        .hasAnyItems = [](PlaylistRepository &playlists, std::optional<qint64> profile) { return playlists.hasAnySeries(profile); },
    };
    return kind;
}

std::optional<QString> selectedSeriesGroup(ProviderContainer &container)
{
    return selectedMediaTabGroup(container, seriesTabKind());
}

const Provider<MediaTabGroups> seriesGroupsProvider([](ProviderRef &ref) {
    CacheForExtension::cacheFor(ref, MediaTabTimes::kGroupsKeptFor);
    return std::make_unique<MediaTabGroups>(ref.container(), seriesTabKind());
});

// The process lifetime keeps the choice while no view of the tab is open; the reset for another
// profile comes from profileSessionValue().
const Provider<ValueHolder> selectedSeriesGroupProvider([](ProviderRef &ref) { return profileSessionValue(ref); },
                                                        ProviderLifetime::keepForProcess);

// A plain ValueHolder, not a profile session value, so the sort is not tied to the profile
// entered.
const Provider<ValueHolder> seriesSortProvider(
    [](ProviderRef &) { return std::make_unique<ValueHolder>(static_cast<int>(ChannelSortOption::original)); }, ProviderLifetime::keepForProcess);

// The QString() start value makes this text from the beginning, where the selected group starts
// without a value.
const Provider<ValueHolder> seriesSearchQueryProvider([](ProviderRef &ref) { return profileSessionValue(ref, QString()); },
                                                      ProviderLifetime::keepForProcess);

const Provider<SeriesNotifier> seriesProvider([](ProviderRef &ref) { return makeMediaTabList<SeriesNotifier>(ref, seriesTabKind()); },
                                              ProviderLifetime::keepForProcess);

void registerSeriesTabProviders()
{
    // These names are matched as text by ProviderHandle in QML, so renaming one breaks the views
    // without any C++ compile error.
    QmlProviderRegistry &registry = QmlProviderRegistry::instance();
    registry.add(QStringLiteral("seriesGroups"), seriesGroupsProvider);
    registry.add(QStringLiteral("selectedSeriesGroup"), selectedSeriesGroupProvider);
    registry.add(QStringLiteral("seriesSort"), seriesSortProvider);
    registry.add(QStringLiteral("seriesSearchQuery"), seriesSearchQueryProvider);
    registry.add(QStringLiteral("series"), seriesProvider);
}
