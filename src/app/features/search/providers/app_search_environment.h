#pragma once

// The search's view of the running application: the active profile from the profile holders (or, while
// no profile store is registered, from the stored active profile id), smart grouping from its preference,
// the server catalogue's switch. Hidden groups, the published Xtream catalogue and background loading
// come from features not built yet: no hidden group, not published, not loading.
#include "core/providers/provider_subscription.h"
#include "core/providers/value_holder.h"
#include "features/search/providers/search_environment.h"

class PreferencesStore;
class ProviderContainer;

class AppSearchEnvironment final : public SearchEnvironment {
    Q_OBJECT

public:
    AppSearchEnvironment(ProviderContainer &providers, PreferencesStore &preferences, bool profilesRegistered, QObject *parent = nullptr);

    qint64 activeProfileId() const override;
    std::optional<QString> activeProfileBackendId() const override;
    QSet<QString> hiddenLiveCategories() const override { return {}; }
    QSet<QString> hiddenMovieCategories() const override { return {}; }
    QSet<QString> hiddenSeriesCategories() const override { return {}; }
    bool smartGroupingEnabled() const override;
    bool canUsePublishedXtreamCatalog() const override { return false; }
    bool catalogV2VodEnabled() const override;
    bool isBackgroundLoading() const override { return false; }

private:
    PreferencesStore &m_preferences;
    ProviderSubscription<ValueHolder> m_profileId;
    ProviderSubscription<ValueHolder> m_backendId;
};
