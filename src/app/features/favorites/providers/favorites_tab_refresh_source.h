#pragma once

// What the main layout's favourites refresh reads and runs in the running app: the active profile and
// its backend id from the profile store, the favourites sync, then a reload of every favourites list.
#include "core/navigation/favorites_refresh.h"

class FavoritesRepository;
class ProfileRepository;
class ProviderContainer;

class FavoritesTabRefreshSource final : public FavoritesRefreshSource {
public:
    FavoritesTabRefreshSource(ProviderContainer &container, ProfileRepository &profiles, FavoritesRepository &favorites);

    QCoro::Task<std::pair<int, QString>> activeProfileBackendId() override;
    QCoro::Task<> syncFavorites(const QString &backendId) override;

private:
    ProviderContainer &m_container;
    ProfileRepository &m_profiles;
    FavoritesRepository &m_favorites;
};
