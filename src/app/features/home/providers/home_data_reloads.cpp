/*
 * Watches the providers that the home depends on and turns their changes into reloads of the rails
 * concerned. Changes to hidden groups, lock, backend profile and catalogue readiness meet in
 * filtersChanged, which compares a fresh reading with the shared filters, writes it there and then
 * tells the data. List changes are recognised by a new holder or by the end of a load, not by
 * comparing contents. Filters and watched marks are applied only while this object's profile is
 * the active one, and profileChanged catches up when it becomes active again.
 */
#include "features/home/providers/home_data_reloads.h"

#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/home/providers/home_refresh_triggers.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/movies/providers/movies_providers.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "features/series/providers/new_episodes_providers.h"
#include "features/series/providers/series_tab_providers.h"

// The callbacks capture this, so the object must stay at its address; the watches are its members
// and end with it. The filters must be the same object that the loads read, or a change written
// here would not reach them.
HomeDataReloads::HomeDataReloads(ProviderContainer &container, HomeData &data, qint64 profileId, std::shared_ptr<HomeData::Filters> filters)
    : m_container(container)
    , m_data(data)
    , m_profileId(profileId)
    , m_filters(std::move(filters))
    , m_hiddenMovies(container, hiddenMoviesCategoriesProvider, &ActiveHiddenCategories::changed, [this] { filtersChanged(); })
    , m_hiddenSeries(container, hiddenSeriesCategoriesProvider, &ActiveHiddenCategories::changed, [this] { filtersChanged(); })
    , m_sensitiveLock(container, currentProfileTvSensitiveContentLockedProvider, &ValueHolder::valueChanged, [this] { sensitiveLockChanged(); })
    , m_activeProfile(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, [this] { profileChanged(); })
    , m_backendProfile(container, activeProfileBackendIdProvider, &ValueHolder::valueChanged, [this] { filtersChanged(); })
    , m_catalogueReadiness(container, providerIngestReadinessProvider, &ProviderIngestReadinessState::changed, [this] { filtersChanged(); })
    , m_continueWatching(container, homeContinueWatchingProvider, &ContinueWatchingList::changed,
                         [this] { reloadOnReplacement(m_continueWatching, m_continueWatchingSeen, HomeRailKey::continueWatching); })
    , m_favorites(container, favoritesProvider, &ChannelListState::changed,
                  [this] { reloadOnReplacement(m_favorites, m_favoritesSeen, HomeRailKey::myList); })
    , m_newContent(container, seriesWithNewContentProvider, profileId, &AsyncValueBase::changed, [this] { newContentChanged(); })
    , m_homeRefresh(container, homeRefreshTriggerProvider, &ValueHolder::valueChanged, [this] { m_data.reloadCatalogueRails(); })
    , m_featuredRefresh(container, featuredRefreshTriggerProvider, &ValueHolder::valueChanged, [this] { m_data.reloadFeatured(); })
    , m_watchedMovies(container, watchedMovieIdsProvider, &AsyncValueBase::changed, [this] { watchedChanged(); })
    , m_watchedSeries(container, watchedSeriesIdsProvider, &AsyncValueBase::changed, [this] { watchedChanged(); })
{
    // The present holders become the baseline, so that they do not count as replacements later.
    // The active profile has to be read before the two calls at the end, as both compare it with
    // this object's profile.
    m_activeProfileId = m_activeProfile.holder()->value().toLongLong();
    m_continueWatchingSeen = m_continueWatching.holder();
    m_favoritesSeen = m_favorites.holder();
    m_newContentSeen = m_newContent.holder();
    // A load already under way is noted, so that its end reloads the new releases.
    m_newContentLoading = m_newContentSeen && m_newContentSeen->isLoading();
    // Sets up the group watches if the lock is already on, and picks up any filter change since
    // the shared filters were first read.
    sensitiveLockChanged();
    watchedChanged();
}

// While the lock is on, the locked groups are merged into the hidden ones, so the loads need to
// look at one set per kind. With "A" hidden and "B" locked, the set is "A" and "B"; after
// unlocking it is "A" again.
HomeData::Filters HomeDataReloads::currentFilters(ProviderContainer &container)
{
    const bool locked = sensitiveContentLocked(container);
    // These are copies, so the merging below leaves the providers' own sets unchanged.
    QSet<QString> movies = container.read(hiddenMoviesCategoriesProvider)->state();
    QSet<QString> series = container.read(hiddenSeriesCategoriesProvider)->state();
    if (locked) {
        movies.unite(lockedSensitiveGroups(true, container.read(moviesGroupsProvider)->groups()));
        series.unite(lockedSensitiveGroups(true, container.read(seriesGroupsProvider)->groups()));
    }
    return {std::move(movies), std::move(series), locked, catalogueProfileId(container)};
}

// The group lists matter to the filters only while the lock is on, so they are watched only then.
// The null checks keep an existing watch when this runs again with the lock still on.
void HomeDataReloads::sensitiveLockChanged()
{
    if (sensitiveContentLocked(m_container)) {
        const auto again = [this] { filtersChanged(); };
        if (!m_movieGroups)
            m_movieGroups = std::make_unique<ProviderWatch<MediaTabGroups>>(m_container, moviesGroupsProvider, &MediaTabGroups::changed, again);
        if (!m_seriesGroups)
            m_seriesGroups = std::make_unique<ProviderWatch<MediaTabGroups>>(m_container, seriesGroupsProvider, &MediaTabGroups::changed, again);
    } else {
        m_movieGroups.reset();
        m_seriesGroups.reset();
    }
    filtersChanged();
}

// Gives the backend profile only when its published catalogue can be used. An invalid, null or
// blank id, such as one made of spaces, gives nullopt before readiness is asked.
std::optional<QString> HomeDataReloads::catalogueProfileId(ProviderContainer &container)
{
    const QVariant backendId = container.read(activeProfileBackendIdProvider)->value();
    if (backendId.isValid() && !backendId.isNull() && !backendId.toString().trimmed().isEmpty()
        && container.read(providerIngestReadinessProvider)->canUsePublishedXtreamCatalog(backendId.toString()))
        return backendId.toString();
    return std::nullopt;
}

void HomeDataReloads::filtersChanged()
{
    // Several sources report here, often without altering the outcome; an equal reading stops
    // before any rail is reloaded.
    HomeData::Filters next = currentFilters(m_container);
    if (next.hiddenMovieGroups == m_filters->hiddenMovieGroups && next.hiddenSeriesGroups == m_filters->hiddenSeriesGroups
        && next.sensitiveLocked == m_filters->sensitiveLocked && next.catalogueProfileId == m_filters->catalogueProfileId)
        return;
    // Only while this profile is the active one: the hidden categories are the active profile's.
    if (m_activeProfileId != m_profileId)
        return;
    // The differences have to be worked out before the shared filters are overwritten. If only the
    // catalogue profile goes from nullopt to "42", the data is told that the lock did not change,
    // and continue watching is then reloaded by itself.
    const bool catalogueChanged = next.catalogueProfileId != m_filters->catalogueProfileId;
    const bool movieGroupsChanged = next.hiddenMovieGroups != m_filters->hiddenMovieGroups;
    // The lock reaches every rail; hidden categories only those that leave them out.
    const bool lockChanged = next.sensitiveLocked != m_filters->sensitiveLocked;
    *m_filters = std::move(next);
    // Called after the write, because the loads it leads to read the shared filters.
    m_data.filtersChanged(lockChanged);
    // Continue watching finds the series of unknown episodes in the catalogue, and describes a film by
    // its version outside the hidden categories.
    if ((catalogueChanged || movieGroupsChanged) && !lockChanged)
        m_data.reloadRail(HomeRailKey::continueWatching);
}

void HomeDataReloads::profileChanged()
{
    const qint64 active = m_activeProfile.holder()->value().toLongLong();
    if (active == m_activeProfileId)
        return;
    // Recorded even when another profile becomes active, since the other callbacks rely on it. For
    // profile 3, a switch from 3 to 5 stores 5 and stops; the switch back to 3 goes on to read the
    // filters again.
    m_activeProfileId = active;
    if (active != m_profileId)
        return;
    *m_filters = currentFilters(m_container);
    // Passes true without comparing: changes that arrived while another profile was active were
    // skipped, so the widest reload is asked for.
    m_data.filtersChanged(true);
    watchedChanged();
}

// The watched lists are the active profile's: another profile's cards keep the marks they had.
void HomeDataReloads::watchedChanged()
{
    if (m_activeProfileId != m_profileId)
        return;
    // A missing holder or a list that has not loaded yet counts as empty, so no card is marked
    // until the ids arrive.
    const auto idsOf = [](const ProviderWatch<WatchedIdSet> &watch) {
        const WatchedIdSet *holder = watch.holder();
        return holder && holder->value() ? *holder->value() : QSet<QString>();
    };
    m_data.setWatchedIds(idsOf(m_watchedMovies), idsOf(m_watchedSeries));
}

// Once the list has loaded again: after the refresh trigger, or in a fresh holder after an invalidation.
void HomeDataReloads::newContentChanged()
{
    // After a refresh, the same holder goes from loading to not loading, and the second step
    // reloads the rail. A fresh holder that is still loading only becomes the new baseline, and
    // its end triggers the reload. One that arrives already loaded reloads at once.
    const AsyncValue<std::vector<SeriesData>> *holder = m_newContent.holder();
    const bool loading = holder && holder->isLoading();
    if (!loading && (m_newContentLoading || holder != m_newContentSeen))
        m_data.reloadRail(HomeRailKey::newReleases);
    m_newContentLoading = loading;
    m_newContentSeen = holder;
}

// The lists' holders are their reload signal: a fresh holder means what they list changed.
template <typename Holder> void HomeDataReloads::reloadOnReplacement(const ProviderWatch<Holder> &watch, const Holder *&seen, HomeRailKey key)
{
    if (watch.holder() == seen)
        return;
    // A reference to the caller's member, so this assignment moves the baseline, and a further
    // signal from the same holder does nothing.
    seen = watch.holder();
    m_data.reloadRail(key);
}
