#include "app/player/app_player_environment.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/storage/preferences_store.h"
#include "features/categories/data/hidden_categories_repository.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/history/providers/continue_watching_providers.h"
#include "features/history/providers/watched_list_providers.h"
#include "features/media_tab/sensitive_titles.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tv/providers/live_tv_providers.h"

namespace {

const QString kSmartGrouping = QStringLiteral("smart_grouping_enabled");
const QString kDefaultProfile = QStringLiteral("default");

} // namespace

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
