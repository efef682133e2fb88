// The main layout's favourites refresh as the running app wires it: a favourite added on another device
// reaches this installation's store when the user comes back to Home, for the active profile.
#include "features/favorites/providers/favorites_tab_refresh_source.h"

#include "app/sync/sync_installations_fixture.h"
#include "core/providers/provider_container.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/data/sync/favorites_sync.h"

using FavoritesTabRefreshTest = SyncInstallationsTest;

TEST_F(FavoritesTabRefreshTest, AFavouriteAddedElsewhereArrivesForTheActiveProfile)
{
    auto installation = install();
    const qint64 profileId = installation->enterProfile(QStringLiteral("Main"));
    // The backend files favourites under its own profile id, so the profile needs one before
    // anything can be posted for it.
    const std::optional<QString> backendProfileId = ::waitFor(installation->profiles->ensureBackendId(profileId));
    ASSERT_TRUE(backendProfileId);
    // Posted straight to the backend, so the local store does not hold the favourite until the
    // refresh fetches it.
    call("POST", QStringLiteral("/favorites"),
         {{QStringLiteral("profileId"), *backendProfileId},
          {QStringLiteral("itemType"), QStringLiteral("MOVIE")},
          {QStringLiteral("itemId"), QStringLiteral("tmdb:603")},
          {QStringLiteral("itemName"), QStringLiteral("The Matrix")}});

    FavoritesBackendClient client{*installation->backend, installation->account};
    // The repository below keeps a pointer to this object, so it is declared first and destroyed
    // last.
    FavoritesSync sync{{.db = *installation->db,
                        .preferences = installation->preferences,
                        .backend = client,
                        .clock = installation->clock,
                        .ensureBackendId = {}}};
    FavoritesRepository favorites{*installation->db, installation->clock, &sync};
    ProviderContainer container;
    const auto source = std::make_shared<FavoritesTabRefreshSource>(container, *installation->profiles, favorites);
    // Static state outlives a single FavoritesRefresh, so it is reset before this one is built;
    // otherwise an earlier refresh in the same process could affect the result.
    FavoritesRefresh::resetProcessState();
    FavoritesRefresh refresh{installation->clock, source};

    EXPECT_EQ(::waitFor(refresh.refresh()), QStringLiteral("synced"));
    // Posted under the backend's profile id and looked up under the local one, so this also checks
    // that the two are matched.
    EXPECT_TRUE(::waitFor(favorites.isFavorite(QStringLiteral("tmdb:603"), QStringLiteral("MOVIE"), QString::number(profileId))));
    ::waitFor(favorites.drainBackgroundWork());
}
