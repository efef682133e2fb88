#pragma once

// The favourites' step of an account sync run.
#include "core/sync/cloud_sync_steps.h"
#include "features/favorites/data/favorites_repository.h"

class FavoritesCloudSyncStep final : public CloudSyncStep {
public:
    explicit FavoritesCloudSyncStep(FavoritesRepository &favorites)
        : m_favorites(favorites)
    {
    }

    // The repository sends with the token that the account holds when each request leaves.
    QCoro::Task<bool> sync(QString backendProfileId, QString) override
    {
        co_return co_await m_favorites.syncFavorites(std::move(backendProfileId));
    }

private:
    FavoritesRepository &m_favorites;
};
