/*
 * Builds the long-lived state behind the movies tab and publishes it to QML. moviesTabKind bundles
 * the tab's providers with its catalogue and local-store queries. The category list and the paged
 * films are both built from that bundle, so the two work from the same selection, sort, search
 * text and hidden categories. The holders carry plain values that QML writes, and
 * registerMoviesProviders ties each one to the name that QML uses.
 */
#include "features/movies/providers/movies_providers.h"

#include "core/di/service_locator.h"
#include "core/models/channel_sort_option.h"
#include "core/providers/cache_for.h"
#include "core/providers/qml_provider_registry.h"
#include "core/storage/preferences_store.h"
#include "features/catalog_v2/data/catalog_v2_movie_repository.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/media_tab/media_tab_kind.h"
#include "features/media_tab/media_tab_list.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_session_value.h"

// Built on the first call and shared from then on. It names providers that are namespace-scope
// objects, some defined further down and one in another unit, so a call during static
// initialisation could meet them before they are constructed.
const MediaTabKind &moviesTabKind()
{
    static const MediaTabKind kind{
        .contentType = QStringLiteral("MOVIE"),
        .logCategory = QStringLiteral("Movies"),
        .logNoun = QStringLiteral("movie"),
        .selectedGroup = selectedMoviesGroupProvider,
        .sort = moviesSortProvider,
        .searchQuery = moviesSearchQueryProvider,
        .hiddenCategories = hiddenMoviesCategoriesProvider,
        .groups = moviesGroupsProvider,
        .catalogue =
            [] {
                // The repository is looked up each time this callback runs, not when the kind is
                // built, so a catalogue registered after the first use of the kind is still found.
                CatalogV2MovieRepository *catalogue = serviceLocator().tryGet<CatalogV2MovieRepository>();
                // Without a registered catalogue both callbacks stay unset.
                if (!catalogue)
                    return MediaTabCatalogue{};
                // Both callbacks hold the bare repository pointer, so the repository has to
                // outlive the returned value.
                return MediaTabCatalogue{.isAvailable = [catalogue] { return catalogue->isAvailable(); },
                                         .listGroups = [catalogue](QString id) { return catalogue->listMovieGroups(std::move(id)); }};
            },
        .localGroups = [](PlaylistRepository &playlists, std::optional<qint64> profile) { return playlists.getMovieGroups(profile); },
        .m3uGroups = [](PlaylistRepository &playlists, qint64 profile) { return playlists.getM3UMovieGroups(profile); },
        .hasAnyItems = [](PlaylistRepository &playlists, std::optional<qint64> profile) { return playlists.hasAnyMovies(profile); },
    };
    return kind;
}

std::optional<QString> selectedMoviesGroup(ProviderContainer &container)
{
    return selectedMediaTabGroup(container, moviesTabKind());
}

const Provider<MediaTabGroups> moviesGroupsProvider([](ProviderRef &ref) {
    // This provider is not kept for the process, so this call is what sets how long the category
    // list is kept.
    CacheForExtension::cacheFor(ref, MediaTabTimes::kGroupsKeptFor);
    return std::make_unique<MediaTabGroups>(ref.container(), moviesTabKind());
});

const Provider<ValueHolder> selectedMoviesGroupProvider([](ProviderRef &ref) { return profileSessionValue(ref); },
                                                        ProviderLifetime::keepForProcess);

// The sort is held as the integer of the enum. Unlike the selected category and the search text,
// it does not go through profileSessionValue, so entering another profile leaves it as it is.
const Provider<ValueHolder> moviesSortProvider(
    [](ProviderRef &) { return std::make_unique<ValueHolder>(static_cast<int>(ChannelSortOption::original)); }, ProviderLifetime::keepForProcess);

const Provider<ValueHolder> moviesSearchQueryProvider([](ProviderRef &ref) { return profileSessionValue(ref, QString()); },
                                                      ProviderLifetime::keepForProcess);

const Provider<ValueHolder> hideWatchedItemsProvider(
    [](ProviderRef &) {
        PreferencesStore *preferences = serviceLocator().tryGet<PreferencesStore>();
        // The film grid shows watched films unless the preference says otherwise: a missing store
        // and a missing entry both give false.
        auto holder = std::make_unique<ValueHolder>(preferences ? preferences->getBool(kHideWatchedItemsPreference).value_or(false) : false);
        // Connected after the holder has its first value, so loading the preference does not write
        // it back. The holder is also the context object, which ends the connection with it and
        // keeps the raw pointer valid in the callback. Without a store a change lasts only as long
        // as the holder.
        if (preferences)
            QObject::connect(holder.get(), &ValueHolder::valueChanged, holder.get(), [preferences, raw = holder.get()] {
                preferences->setBool(kHideWatchedItemsPreference, raw->value().toBool());
            });
        return holder;
    },
    ProviderLifetime::keepForProcess);

const Provider<MoviesNotifier> moviesProvider([](ProviderRef &ref) { return makeMediaTabList<MoviesNotifier>(ref, moviesTabKind()); },
                                              ProviderLifetime::keepForProcess);

// The names are a contract with the QML side: a ProviderHandle finds its holder by this exact
// text, so renaming one here means changing each view that uses it.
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
