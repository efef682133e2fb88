/*
 * Connects the search's state holders to the provider container and fetches their services from
 * the service locator. The search and the title maps are kept for a limited time after use, while
 * history and voice state last as long as the process. Each title map listens to the search
 * provider, so the notifier it refers to stays alive with it.
 */
#include "features/search/providers/search_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "features/playlist/data/playlist_repository.h"

namespace {

constexpr std::chrono::seconds kSearchKeptFor{120};
constexpr std::chrono::seconds kTitleMapsKeptFor{60};

template<typename T>
T *registered()
{
    ServiceLocator &locator = serviceLocator();
    // An unregistered service gives null, so users of the catalogue have to check each pointer.
    return locator.isRegistered<T>() ? &locator.get<T>() : nullptr;
}

std::unique_ptr<SearchTitleMap> titleMap(ProviderRef &ref, SearchTitleMap::Kind kind)
{
    CacheForExtension::cacheFor(ref, kTitleMapsKeptFor);
    // SearchTitleMap holds a plain reference to the notifier; without this subscription the
    // notifier could expire first.
    auto search = std::make_shared<ProviderSubscription<SearchNotifier>>(ref.container().listen(searchStateProvider));
    // The callback shares ownership of the subscription and ends it when the map is disposed of.
    ref.onDispose([search] { search->reset(); });
    return std::make_unique<SearchTitleMap>(kind, *search->holder(), serviceLocator().get<SearchEnvironment>(),
                                            serviceLocator().get<AppDatabase>());
}

} // namespace

SearchServerCatalog searchServerCatalog()
{
    return SearchServerCatalog{registered<SearchMovieCatalog>(), registered<SearchSeriesCatalog>(), registered<SearchCatalogMirror>()};
}

const Provider<SearchNotifier> searchStateProvider([](ProviderRef &ref) {
    CacheForExtension::cacheFor(ref, kSearchKeptFor);
    PlaylistRepository &playlists = serviceLocator().get<PlaylistRepository>();
    // The catalogue pointers are collected once per notifier, so a service registered later
    // reaches only the next one created.
    return std::make_unique<SearchNotifier>(SearchNotifier::Services{playlists, playlists.seriesRepository(), searchServerCatalog(),
                                                                     serviceLocator().get<SearchEnvironment>(), ref.clock()});
});

// The entries exist in memory only, so an expiring holder would lose them.
const Provider<SearchHistoryNotifier> searchHistoryProvider([](ProviderRef &) { return std::make_unique<SearchHistoryNotifier>(); },
                                                            ProviderLifetime::keepForProcess);

const Provider<VoiceSearchStateNotifier> voiceSearchStateProvider([](ProviderRef &) { return std::make_unique<VoiceSearchStateNotifier>(); },
                                                                  ProviderLifetime::keepForProcess);

const Provider<ValueHolder> voiceTranscriptProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(QString()); },
                                                    ProviderLifetime::keepForProcess);

const Provider<SearchTitleMap> searchMovieTitleMapProvider([](ProviderRef &ref) { return titleMap(ref, SearchTitleMap::Kind::movies); });

const Provider<SearchTitleMap> searchSeriesTitleMapProvider([](ProviderRef &ref) { return titleMap(ref, SearchTitleMap::Kind::series); });
