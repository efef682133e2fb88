/*
 * Answers the search's questions from provider subscriptions that are read anew on each call, so a
 * getter reflects the holder's value at that moment. The constructor subscribes in stages and
 * stops early when the profiles or the hidden categories store are not registered. Subscriptions
 * it did not reach stay empty, and the getters over them fall back on a null holder. Changes in
 * the holders leave as the base class's signals.
 */
#include "features/search/providers/app_search_environment.h"

#include "core/config/feature_flags.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/storage/preferences_store.h"
#include "features/categories/data/hidden_categories_repository.h"
#include "features/channels/providers/channel_providers.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"

namespace {

const QString kActiveProfileId = QStringLiteral("active_profile_id");

} // namespace

AppSearchEnvironment::AppSearchEnvironment(ProviderContainer &providers, PreferencesStore &preferences, bool profilesRegistered,
                                           QObject *parent)
    : SearchEnvironment(parent)
    , m_preferences(preferences)
    , m_smartGrouping(providers.listen(smartGroupingEnabledProvider))
{
    // Past this point the profile holders are needed. Without them only smart grouping is
    // followed, and activeProfileId() reads the stored id.
    if (!profilesRegistered)
        return;
    m_profileId = providers.listen(activeProfileIdIntProvider);
    m_backendId = providers.listen(activeProfileBackendIdProvider);
    // Id and backend id share one signal, so a switch that changes both can raise it twice.
    connect(m_profileId.holder(), &ValueHolder::valueChanged, this, &SearchEnvironment::activeProfileChanged);
    connect(m_backendId.holder(), &ValueHolder::valueChanged, this, &SearchEnvironment::activeProfileChanged);
    m_sensitiveLock = providers.listen(currentProfileTvSensitiveContentLockedProvider);
    connect(m_sensitiveLock.holder(), &ValueHolder::valueChanged, this, &SearchEnvironment::sensitiveContentLockChanged);
    // When this returns, the three hidden sets read as empty through hiddenOf().
    if (!serviceLocator().isRegistered<HiddenCategoriesRepository>())
        return;
    followHidden(providers, m_hiddenLive, hiddenLiveTvCategoriesProvider);
    followHidden(providers, m_hiddenMovies, hiddenMoviesCategoriesProvider);
    followHidden(providers, m_hiddenSeries, hiddenSeriesCategoriesProvider);
}

void AppSearchEnvironment::followHidden(ProviderContainer &providers, ProviderSubscription<ActiveHiddenCategories> &subscription,
                                        const Provider<ActiveHiddenCategories> &provider)
{
    subscription = providers.listen(provider);
    connect(subscription.holder(), &ActiveHiddenCategories::changed, this, &SearchEnvironment::hiddenCategoriesChanged);
}

QSet<QString> AppSearchEnvironment::hiddenOf(const ProviderSubscription<ActiveHiddenCategories> &subscription)
{
    ActiveHiddenCategories *holder = subscription.holder();
    return holder ? holder->state() : QSet<QString>();
}

qint64 AppSearchEnvironment::activeProfileId() const
{
    // A holder with a null value gives 0, meaning no active profile; the preferences are read only
    // when there is no holder at all.
    if (ValueHolder *holder = m_profileId.holder())
        return holder->value().toLongLong();
    return m_preferences.getInt(kActiveProfileId).value_or(0);
}

std::optional<QString> AppSearchEnvironment::activeProfileBackendId() const
{
    ValueHolder *holder = m_backendId.holder();
    // Caught before the conversion, because toString() would turn a null value into a present but
    // empty id.
    if (!holder || holder->value().isNull())
        return std::nullopt;
    return holder->value().toString();
}

bool AppSearchEnvironment::sensitiveContentLocked() const
{
    ValueHolder *holder = m_sensitiveLock.holder();
    return holder && holder->value().toBool();
}

bool AppSearchEnvironment::smartGroupingEnabled() const
{
    // Needs no null check like the others: this subscription is made in the initializer list,
    // before any early return.
    return m_smartGrouping.holder()->value().toBool();
}

bool AppSearchEnvironment::catalogV2VodEnabled() const
{
    return FeatureFlags::catalogV2VodEnabled();
}
