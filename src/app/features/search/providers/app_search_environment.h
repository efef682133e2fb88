#pragma once

// The search's view of the running application: the active profile from the profile holders (or, while
// no profile store is registered, from the stored active profile id), the smart-grouping switch,
// the server catalogue's switch, the hidden categories of the active profile (while their store is
// registered). The published Xtream catalogue and background loading come from features not built yet:
// not published, not loading.
#include "core/providers/provider_subscription.h"
#include "core/providers/value_holder.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/search/providers/search_environment.h"

class PreferencesStore;
class ProviderContainer;

class AppSearchEnvironment final : public SearchEnvironment {
    Q_OBJECT

public:
    AppSearchEnvironment(ProviderContainer &providers, PreferencesStore &preferences, bool profilesRegistered, QObject *parent = nullptr);

    qint64 activeProfileId() const override;
    std::optional<QString> activeProfileBackendId() const override;
    QSet<QString> hiddenLiveCategories() const override { return hiddenOf(m_hiddenLive); }
    QSet<QString> hiddenMovieCategories() const override { return hiddenOf(m_hiddenMovies); }
    QSet<QString> hiddenSeriesCategories() const override { return hiddenOf(m_hiddenSeries); }
    bool smartGroupingEnabled() const override;
    bool canUsePublishedXtreamCatalog() const override { return false; }
    bool catalogV2VodEnabled() const override;
    bool isBackgroundLoading() const override { return false; }
    bool sensitiveContentLocked() const override;

private:
    static QSet<QString> hiddenOf(const ProviderSubscription<ActiveHiddenCategories> &subscription);
    void followHidden(ProviderContainer &providers, ProviderSubscription<ActiveHiddenCategories> &subscription,
                      const Provider<ActiveHiddenCategories> &provider);

    PreferencesStore &m_preferences;
    ProviderSubscription<ValueHolder> m_smartGrouping;
    ProviderSubscription<ValueHolder> m_profileId;
    ProviderSubscription<ValueHolder> m_backendId;
    ProviderSubscription<ValueHolder> m_sensitiveLock;
    ProviderSubscription<ActiveHiddenCategories> m_hiddenLive;
    ProviderSubscription<ActiveHiddenCategories> m_hiddenMovies;
    ProviderSubscription<ActiveHiddenCategories> m_hiddenSeries;
};
