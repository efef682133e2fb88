#pragma once

// What makes the home's data of a profile load again while it lives: a change of the hidden movie or
// series categories, of the sensitive-content lock (or of the categories it leaves out), or of whether
// the server catalogue may be read (the filtered rails, with the new
// filters, and continue watching for the catalogue), the profile becoming active again
// (every rail), and a change of continue watching, the favourites or the new-episode news (that rail).
// The refresh counters load the popular and recently added rails, or the featured item, again. It also
// hands the data the watched films and series, which mark its cards.
#include "core/providers/async_value.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "domain/sources/provider_ingest_readiness_state.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/channels/providers/channel_list_state.h"
#include "features/history/providers/continue_watching_providers.h"
#include "features/history/providers/watched_ids_providers.h"
#include "features/home/providers/home_data.h"
#include "features/media_tab/media_tab_groups.h"

#include <memory>

class HomeDataReloads {
public:
    // `filters` is the one the data's loads read; it is replaced when the hidden categories change.
    HomeDataReloads(ProviderContainer &container, HomeData &data, qint64 profileId, std::shared_ptr<HomeData::Filters> filters);

    // The hidden categories of the active profile now (with the sensitive ones while they are locked),
    // and its backend profile when its published catalogue may be read.
    static HomeData::Filters currentFilters(ProviderContainer &container);
    // The active profile's backend id when its published catalogue may be read; none otherwise.
    static std::optional<QString> catalogueProfileId(ProviderContainer &container);

private:
    void filtersChanged();
    void sensitiveLockChanged();
    void profileChanged();
    void watchedChanged();
    void newContentChanged();
    template <typename Holder> void reloadOnReplacement(const ProviderWatch<Holder> &watch, const Holder *&seen, HomeRailKey key);

    ProviderContainer &m_container;
    HomeData &m_data;
    qint64 m_profileId;
    std::shared_ptr<HomeData::Filters> m_filters;
    qint64 m_activeProfileId = 0;
    const ContinueWatchingList *m_continueWatchingSeen = nullptr;
    const ChannelListState *m_favoritesSeen = nullptr;
    ProviderWatch<ActiveHiddenCategories> m_hiddenMovies;
    ProviderWatch<ActiveHiddenCategories> m_hiddenSeries;
    ProviderWatch<ValueHolder> m_sensitiveLock;
    // The tabs' categories, followed only while sensitive content is locked: they name what it leaves out.
    std::unique_ptr<ProviderWatch<MediaTabGroups>> m_movieGroups;
    std::unique_ptr<ProviderWatch<MediaTabGroups>> m_seriesGroups;
    ProviderWatch<ValueHolder> m_activeProfile;
    ProviderWatch<ValueHolder> m_backendProfile;
    ProviderWatch<ProviderIngestReadinessState> m_catalogueReadiness;
    ProviderWatch<ContinueWatchingList> m_continueWatching;
    ProviderWatch<ChannelListState> m_favorites;
    // The profile's series with news: each new list it settles on is the rail's.
    ProviderWatch<AsyncValue<std::vector<SeriesData>>> m_newContent;
    const AsyncValue<std::vector<SeriesData>> *m_newContentSeen = nullptr;
    bool m_newContentLoading = false;
    ProviderWatch<ValueHolder> m_homeRefresh;
    ProviderWatch<ValueHolder> m_featuredRefresh;
    ProviderWatch<WatchedIdSet> m_watchedMovies;
    ProviderWatch<WatchedIdSet> m_watchedSeries;
};
