#include "features/player/providers/player_environment.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/storage/preferences_store.h"
#include "features/catalog_v2/domain/catalog_v2_playback_services.h"
#include "features/categories/data/hidden_categories_repository.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/history/providers/continue_watching_providers.h"
#include "features/history/providers/watched_list_providers.h"
#include "features/media_tab/sensitive_titles.h"
#include "features/player/data/catchup/xtream_replay_repository.h"
#include "features/player/data/playback_stream_cache_repository.h"
#include "features/player/data/player_http_clients.h"
#include "features/player/data/player_progress_stores.h"
#include "features/player/data/replay_progress_repository.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream/xtream_parser.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tv/providers/live_tv_providers.h"

namespace {

const QString kSmartGrouping = QStringLiteral("smart_grouping_enabled");
const QString kDefaultProfile = QStringLiteral("default");

template<typename T>
T *registered(ServiceLocator &locator)
{
    return locator.isRegistered<T>() ? &locator.get<T>() : nullptr;
}

std::optional<PlayerServices> &testingServices()
{
    static std::optional<PlayerServices> services;
    return services;
}

} // namespace

qint64 PlayerEnvironment::activeProfileIdInt() const
{
    bool ok = false;
    const qint64 id = activeProfileId().toLongLong(&ok);
    return ok ? id : 0;
}

AppPlayerEnvironment::AppPlayerEnvironment(ProviderContainer &providers, PreferencesStore &preferences,
                                           bool profilesRegistered, QObject *parent)
    : PlayerEnvironment(parent)
    , m_providers(providers)
    , m_preferences(preferences)
{
    if (!profilesRegistered)
        return;
    m_profileId = providers.listen(activeProfileIdProvider);
    m_backendId = providers.listen(activeProfileBackendIdProvider);
    m_sensitiveLock = providers.listen(currentProfileTvSensitiveContentLockedProvider);
    if (!serviceLocator().isRegistered<HiddenCategoriesRepository>())
        return;
    m_hiddenLive = providers.listen(hiddenLiveTvCategoriesProvider);
    m_hiddenMovies = providers.listen(hiddenMoviesCategoriesProvider);
    m_hiddenSeries = providers.listen(hiddenSeriesCategoriesProvider);
}

QSet<QString> AppPlayerEnvironment::hiddenIn(const ProviderSubscription<ActiveHiddenCategories> &subscription)
{
    const ActiveHiddenCategories *holder = subscription.holder();
    return holder ? holder->state() : QSet<QString>();
}

void AppPlayerEnvironment::reloadWatchViews()
{
    invalidateContinueWatching(m_providers);
    invalidateAllFavoritesProviders(m_providers);
    invalidateWatchedProviders(m_providers);
}

void AppPlayerEnvironment::reloadRecentChannels()
{
    m_providers.invalidate(recentlyViewedChannelsProvider);
}

QString AppPlayerEnvironment::activeProfileId() const
{
    if (ValueHolder *holder = m_profileId.holder()) {
        const QString id = holder->value().toString();
        return id.isEmpty() ? kDefaultProfile : id;
    }
    return kDefaultProfile;
}

std::optional<QString> AppPlayerEnvironment::activeProfileBackendId() const
{
    ValueHolder *holder = m_backendId.holder();
    if (!holder || holder->value().isNull())
        return std::nullopt;
    return holder->value().toString();
}

bool AppPlayerEnvironment::sensitiveContentLocked() const
{
    const ValueHolder *holder = m_sensitiveLock.holder();
    return holder && holder->value().toBool();
}

QCoro::Task<bool> AppPlayerEnvironment::mayPlay(Channel title)
{
    co_return co_await mayActOnTitle(m_providers, std::move(title));
}

bool AppPlayerEnvironment::smartGroupingEnabled() const
{
    return m_preferences.getBool(kSmartGrouping).value_or(true);
}

PlayerServices PlayerServices::fromServiceLocator()
{
    ServiceLocator &locator = serviceLocator();
    PlayerServices services;
    services.environment = registered<PlayerEnvironment>(locator);
    services.db = registered<AppDatabase>(locator);
    services.preferences = registered<PreferencesStore>(locator);
    services.clock = &Clock::system();
    services.playlists = registered<PlaylistRepository>(locator);
    services.guide = registered<EpgRepository>(locator);
    services.xtreamReplay = registered<XtreamReplayRepository>(locator);
    services.replayProgress = registered<ReplayProgressRepository>(locator);
    services.streamCache = registered<PlaybackStreamCacheRepository>(locator);
    services.xtream = registered<XtreamParser>(locator);
    services.catalog = registered<CatalogV2PlaybackServices>(locator);
    services.history = registered<PlayerHistoryStore>(locator);
    services.episodes = registered<PlayerEpisodeProgressStore>(locator);
    services.favorites = registered<PlayerFavoritesStore>(locator);
    services.downloads = registered<PlayerDownloadLookup>(locator);
    services.providers = &providerContainer();
    services.redirectInspector = &PlayerHttpClients::redirectInspector();
    services.probe = &PlayerHttpClients::probe();
    return services;
}

PlayerServices PlayerServices::current()
{
    return testingServices() ? *testingServices() : fromServiceLocator();
}

void PlayerServices::overrideForTesting(std::optional<PlayerServices> services)
{
    testingServices() = std::move(services);
}
