/*
 * Builds the list of endpoint families that make up the development backend. Every call creates a
 * fresh set of objects, which the caller owns through the returned vector. The vector keeps the
 * order of the lines below, so code that walks it meets the families in that order. This is the
 * one place here that names the concrete classes; callers see them only as EndpointFamily.
 */
#include "families/endpoint_families.h"

#include "families/auth/auth_family.h"
#include "families/category_orders/category_orders_family.h"
#include "families/demo_source/demo_source_family.h"
#include "families/device_logins/device_login_family.h"
#include "families/epg/epg_family.h"
#include "families/episode_progress/episode_progress_family.h"
#include "families/google_desktop/google_desktop_family.h"
#include "families/hidden_categories/hidden_categories_family.h"
#include "families/hidden_channels/hidden_channels_family.h"
#include "families/playlist_orders/playlist_orders_family.h"
#include "families/playlists/playlists_family.h"
#include "families/profiles/profiles_family.h"
#include "families/provider_sources/provider_sources_family.h"
#include "families/resource_proxy/resource_proxy_family.h"
#include "families/watch_history/watch_history_family.h"
#include "families/tmdb/tmdb_family.h"
#include "families/sports/sports_family.h"
#include "families/favorites/favorites_family.h"
#include "families/new_episodes/new_episodes_family.h"
#include "families/trailers/trailers_family.h"
#include "families/website/website_family.h"

// One line per family; a new family adds its line here and nothing else outside its own files.
std::vector<std::unique_ptr<EndpointFamily>> endpointFamilies()
{
    // Filled one by one because a braced initializer list would have to copy its elements, and a
    // unique_ptr cannot be copied.
    std::vector<std::unique_ptr<EndpointFamily>> families;
    // make_unique() gives a pointer to the concrete class, which converts to one of
    // EndpointFamily. A family added here must therefore derive from it publicly, leave none of
    // its pure virtual methods open and be constructible without arguments.
    families.push_back(std::make_unique<AuthFamily>());
    families.push_back(std::make_unique<DeviceLoginFamily>());
    families.push_back(std::make_unique<GoogleDesktopFamily>());
    families.push_back(std::make_unique<DemoSourceFamily>());
    families.push_back(std::make_unique<ProfilesFamily>());
    families.push_back(std::make_unique<PlaylistsFamily>());
    families.push_back(std::make_unique<ProviderSourcesFamily>());
    families.push_back(std::make_unique<CategoryOrdersFamily>());
    families.push_back(std::make_unique<PlaylistOrdersFamily>());
    families.push_back(std::make_unique<HiddenCategoriesFamily>());
    families.push_back(std::make_unique<HiddenChannelsFamily>());
    families.push_back(std::make_unique<EpgFamily>());
    families.push_back(std::make_unique<ResourceProxyFamily>());
    families.push_back(std::make_unique<WatchHistoryFamily>());
    families.push_back(std::make_unique<EpisodeProgressFamily>());
    families.push_back(std::make_unique<TmdbFamily>());
    families.push_back(std::make_unique<SportsFamily>());
    families.push_back(std::make_unique<FavoritesFamily>());
    families.push_back(std::make_unique<NewEpisodesFamily>());
    families.push_back(std::make_unique<TrailersFamily>());
    families.push_back(std::make_unique<WebsiteFamily>());
    return families;
}
