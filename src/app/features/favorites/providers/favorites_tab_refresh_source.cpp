/*
 * Runs the favourites refresh for the active profile: one call gives the profile's ids, the other
 * syncs by backend id and reloads the lists.
 */
#include "features/favorites/providers/favorites_tab_refresh_source.h"

#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/profile/data/profile_repository.h"

FavoritesTabRefreshSource::FavoritesTabRefreshSource(ProviderContainer &container, ProfileRepository &profiles,
                                                     FavoritesRepository &favorites)
    : m_container(container), m_profiles(profiles), m_favorites(favorites)
{
}

QCoro::Task<std::pair<int, QString>> FavoritesTabRefreshSource::activeProfileBackendId()
{
    const Profile profile = co_await m_profiles.getActiveProfile();
    const std::optional<QString> backendId = co_await m_profiles.ensureBackendId(profile.id);
    // An empty string stands for a profile without a backend id.
    co_return std::pair{static_cast<int>(profile.id), backendId.value_or(QString())};
}

QCoro::Task<> FavoritesTabRefreshSource::syncFavorites(const QString &backendId)
{
    co_await m_favorites.syncFavorites(backendId);
    // Reached only when the sync returns normally; a thrown error skips the reload. The object
    // must outlive the await, since m_container is read after it.
    invalidateAllFavoritesProviders(m_container);
}
