/*
 * Connects the start-up controller to the running application. An adapter answers the controller's
 * requests by forwarding them to repositories, the sync manager and state holders; services come
 * from the locator at the time of the call, state holders from the container. The provider builds
 * a controller for a profile id, gives it the adapter of its container and a callback that passes
 * gate states on to the gate's holder. Adapters stay in a static map, so a restart replaces
 * controllers while the adapter, and the catalogue it built for background loading, carry on.
 */
#include "app/startup/startup_bootstrap_provider.h"

#include "app/startup/playlist_background_catalog.h"
#include "app/sync/sync_manager.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "core/startup/startup_content_invalidation.h"
#include "core/startup/startup_restart.h"
#include "core/storage/preferences_store.h"
#include "core/utils/channel_clean_rules.h"
#include "features/auth/data/auth_repository.h"
#include "features/categories/data/hidden_categories_repository.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/home/providers/home_data_provider.h"
#include "features/home/providers/home_refresh_triggers.h"
#include "features/player/data/playback_stream_cache_repository.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/playlist_source_health.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/domain/source_failure_texts.h"
#include "features/sources/providers/source_list_providers.h"
#include "features/tmdb/data/tmdb_popularity.h"
#include "features/tv/providers/hidden_live_tv_channels_providers.h"

namespace {

// Each call takes what it needs before its first wait, so that nothing here is touched afterwards.
class ApplicationStartupServices final : public StartupBootstrapServices {
public:
    explicit ApplicationStartupServices(ProviderContainer &container) : m_container(container) {}

    Clock &clock() override { return m_container.clock(); }
    PreferencesStore &preferences() override { return locator().get<PreferencesStore>(); }
    // Tests only that a token is present; its value is not examined here.
    bool hasAccessToken() const override { return locator().get<AuthRepository>().accessToken().has_value(); }

    QCoro::Task<bool> hasLocalContentForProfile(qint64 profileId) override
    {
        // The repository's task is returned directly, with no coroutine frame of the adapter
        // around it, so the adapter is not touched once this call has returned.
        return playlistsRepository().hasLocalContentForProfile(profileId);
    }
    // The server catalogue of movies and series is not part of this application yet.
    QCoro::Task<bool> serverCatalogueChoice() override { co_return false; }
    QCoro::Task<StartupReadinessReport> assessStartupReadiness(qint64 profileId, bool serverCatalogue) override
    {
        return playlistsRepository().assessStartupReadiness(profileId, serverCatalogue);
    }
    QCoro::Task<StartupMaterializationPlan> buildMaterializationPlan(qint64 profileId, bool serverCatalogue) override
    {
        return playlistsRepository().buildStartupMaterializationPlan(profileId, serverCatalogue);
    }
    QCoro::Task<> materialize(const StartupMaterializationEvent &onEvent, const StartupMaterializationPlan &plan) override
    {
        return playlistsRepository().materializeStartupCatalog(onEvent, plan);
    }
    QCoro::Task<QList<Playlist>> playlists(qint64 profileId) override { return playlistsRepository().getAllPlaylists(profileId); }
    QCoro::Task<PlaylistSourceHealthResult> checkSourceHealth(const Playlist &playlist) override
    {
        return playlistsRepository().checkPlaylistSourceHealth(playlist, PlaylistSourceHealthChecker::kStartupTimeout);
    }
    QString sourceFailureText(const PlaylistSourceHealthResult &result) const override { return SourceFailureTexts::sourceHealthFailureText(result); }

    // Wrapped as a shared task so that more than one party can wait for the same sync and read its
    // result.
    SharedTask<bool> syncOnLoginForStartup() override { return SharedTask<bool>::start(sync().syncOnLoginForStartup()); }
    std::optional<SharedTask<bool>> runningLoginSync() const override { return sync().runningLoginSync(); }
    SyncState syncState() const override { return sync().state(); }
    void startPeriodicSync() override { sync().startPeriodicSync(); }
    QCoro::Task<bool> syncOnLogin() override { return sync().syncOnLogin(); }

    QCoro::Task<> primeHomeFilters() override
    {
        // QCoro tasks start running when they are called, so collecting them first lets the
        // refreshes overlap; awaiting each one inside the loops would run them one after another.
        // It also means the container is read only before the first wait.
        std::vector<QCoro::Task<>> refreshes;
        for (const Provider<ActiveHiddenCategories> *provider :
             {&hiddenLiveTvCategoriesProvider, &hiddenMoviesCategoriesProvider, &hiddenSeriesCategoriesProvider}) {
            // A holder without a notifier is skipped and does not delay the others.
            if (HiddenCategoriesNotifier *notifier = m_container.read(*provider)->notifier())
                refreshes.push_back(notifier->refresh());
        }
        if (HiddenLiveTvChannelsNotifier *hiddenChannels = m_container.read(hiddenLiveTvChannelsProvider)->notifier())
            refreshes.push_back(hiddenChannels->refresh());
        // Waits in the order of the list, so the total wait is that of the slowest refresh. An
        // exception from a refresh is rethrown here and ends the loop.
        for (QCoro::Task<> &refresh : refreshes)
            co_await refresh;
    }
    QCoro::Task<int> purgeExpiredPlaybackStreamCache() override
    {
        // Held by the coroutine frame, so the repository stays alive until the purge has finished.
        const auto repository = std::make_shared<PlaybackStreamCacheRepository>(locator().get<AppDatabase>());
        const int removed = co_await repository->purgeExpired(clock().now());
        co_return removed;
    }
    QCoro::Task<int> restoreLiveChannelNames() override
    {
        // The cleaning rules are built from the preferences when the call is made.
        return playlistsRepository().restoreLiveChannelNames(ChannelCleanRules::fromPreferences(preferences()));
    }
    QCoro::Task<> primePopularCaches() override
    {
        if (TmdbPopularity *popularity = locator().tryGet<TmdbPopularity>())
            co_await popularity->primePopularCaches();
    }
    QCoro::Task<HomeStartupReadiness> awaitHomeStartupReadiness() override
    {
        const qint64 profileId = m_container.read(activeProfileIdIntProvider)->value().toLongLong();
        // Text that is not a number converts to 0, so a missing profile id ends here as well as 0
        // or a negative one: the caller gets a default readiness and no home holder is created for
        // an invalid id.
        if (profileId < 1)
            co_return HomeStartupReadiness{};
        co_return co_await m_container.read(homeDataProvider, profileId)->readiness();
    }
    void invalidatePlaylists() override { m_container.invalidate(playlistsProvider); }
    void invalidateStartupContent() override { invalidateStartupContentProviders(m_container); }
    bool liveTvOnScreen() const override { return NavigationIndex::instance().currentIndex() == NavigationIndex::liveTv; }
    // The run is tracked by the start-up work of the container, which ends it before the catalogue goes.
    QCoro::Task<> startBackgroundContentLoader(std::optional<qint64> profileId, bool serverCatalogue) override
    {
        // Built on the first load and reused by later ones. The loader receives it by reference,
        // so it is a member and not a local of this coroutine.
        if (!m_catalog)
            m_catalog = std::make_unique<PlaylistBackgroundCatalog>(playlistsRepository(), locator().get<HiddenCategoriesRepository>());
        const SharedTask<> run =
            SharedTask<>::start(m_container.read(backgroundContentLoaderProvider)->startLoading(*m_catalog, profileId, serverCatalogue));
        // Tracked before the wait, so that releasing the start-up work can already reach a load in
        // progress. The tracker and the wait below share one run; no second load is started.
        locator().get<BackgroundWork>(kStartupWorkName).track(run);
        co_await run;
    }
    void setPopularScansCallback(std::function<void()> callback) override
    {
        // A popular list that came back whole later, after a failed start, brings the same reload.
        if (TmdbPopularity *popularity = locator().tryGet<TmdbPopularity>())
            popularity->onListRenewed = callback;
        // The callback is moved only here, after the copy above; the other order would hand the
        // popularity service an empty function. Without that service, the playlist repository
        // alone receives it.
        playlistsRepository().onPopularScansComplete() = std::move(callback);
    }
    void refreshHomeRails() override { bumpHomeRefreshTriggers(m_container); }

private:
    // Looked up on each call and not kept as members, so creating the adapter needs no registered
    // service.
    static ServiceLocator &locator() { return serviceLocator(); }
    static PlaylistRepository &playlistsRepository() { return serviceLocator().get<PlaylistRepository>(); }
    static SyncManager &sync() { return serviceLocator().get<SyncManager>(); }

    ProviderContainer &m_container;
    std::unique_ptr<PlaylistBackgroundCatalog> m_catalog;
};

} // namespace

StartupBootstrapServices &applicationStartupServices(ProviderContainer &container)
{
    static std::map<ProviderContainer *, std::unique_ptr<ApplicationStartupServices>> services;
    // The reference points into the map, so filling the slot below stores the new adapter for
    // later calls with the same container.
    auto &slot = services[&container];
    if (!slot)
        slot = std::make_unique<ApplicationStartupServices>(container);
    return *slot;
}

const ProviderFamily<StartupBootstrapController, qint64> startupBootstrapProvider(
    [](ProviderRef &ref, const qint64 &profileId) {
        ProviderContainer &container = ref.container();
        // The callback captures the container and not `ref`, because it runs long after this
        // builder has returned. It reads the gate holder anew for each state it publishes.
        return std::make_unique<StartupBootstrapController>(
            applicationStartupServices(container), profileId,
            [&container](const StartupGateState &state) { container.read(startupGateProvider)->setState(state); });
    });

void restartStartup(ProviderContainer &container)
{
    // Names the family without a profile id, so the restart is not limited to one profile's
    // controller.
    container.invalidate(startupBootstrapProvider);
}
