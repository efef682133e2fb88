#pragma once

#include "core/providers/provider_subscription.h"
#include "core/providers/value_holder.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/player/providers/player_environment.h"

// The profile and its sensitive-content lock from the profile holders; smart grouping from its
// preference; the hidden categories of the active profile while their store is registered.
class AppPlayerEnvironment final : public PlayerEnvironment {
    Q_OBJECT

public:
    AppPlayerEnvironment(ProviderContainer &providers, PreferencesStore &preferences, bool profilesRegistered,
                         QObject *parent = nullptr);

    QString activeProfileId() const override;
    std::optional<QString> activeProfileBackendId() const override;
    bool smartGroupingEnabled() const override;
    QSet<QString> hiddenLiveCategories() const override { return hiddenIn(m_hiddenLive); }
    QSet<QString> hiddenMovieCategories() const override { return hiddenIn(m_hiddenMovies); }
    QSet<QString> hiddenSeriesCategories() const override { return hiddenIn(m_hiddenSeries); }
    bool sensitiveContentLocked() const override;
    QCoro::Task<bool> mayPlay(Channel title) override;
    void reloadWatchViews() override;
    void reloadRecentChannels() override;

private:
    static QSet<QString> hiddenIn(const ProviderSubscription<ActiveHiddenCategories> &subscription);

    ProviderContainer &m_providers;
    PreferencesStore &m_preferences;
    ProviderSubscription<ValueHolder> m_profileId;
    ProviderSubscription<ValueHolder> m_backendId;
    ProviderSubscription<ValueHolder> m_sensitiveLock;
    ProviderSubscription<ActiveHiddenCategories> m_hiddenLive;
    ProviderSubscription<ActiveHiddenCategories> m_hiddenMovies;
    ProviderSubscription<ActiveHiddenCategories> m_hiddenSeries;
};
