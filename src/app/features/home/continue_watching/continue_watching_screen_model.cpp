/*
 * Feeds the continue-watching screen: it loads the active profile's entries, keeps the filtered
 * ones as cards, and opens or removes the entry the user picks. Provider watches drive it: a new
 * list holder or changed visibility rules start a load, a filter change only filters again, and
 * new home titles only relabel the cards. Loads are asynchronous and numbered, so that only the
 * latest may store its result. Removal and retry do not touch the entries; they invalidate
 * providers, and the fresh list holder brings the reload. attach() must run before anything that
 * reads the profile.
 */
#include "features/categories/providers/visible_content_rules.h"
#include "features/home/continue_watching/continue_watching_screen_model.h"

#include "core/concurrency/background_task.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/services/diagnostics_service.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/home/continue_watching/continue_watching_card.h"
#include "features/home/continue_watching/continue_watching_filter.h"
#include "features/home/continue_watching/local_continue_watching_removal_stores.h"
#include "features/home/data/continue_watching/continue_watching_loader.h"
#include "features/home/data/continue_watching/continue_watching_series_hydration.h"
#include "features/home/data/episode_series_lookup.h"
#include "features/home/domain/continue_watching/continue_watching_entry_key.h"
#include "features/home/presentation/home_card_player.h"
#include "features/home/providers/home_data_provider.h"
#include "features/home/providers/home_data_reloads.h"
#include "features/home/providers/home_movie_detail_channel_provider.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/media_tab/sensitive_titles.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

namespace {

bool isEpisode(const Channel &channel)
{
    return channel.itemType == u"EPISODE";
}

} // namespace

ContinueWatchingScreenModel::ContinueWatchingScreenModel(QObject *parent)
    : QObject(parent)
{
}

ContinueWatchingScreenModel::~ContinueWatchingScreenModel() = default;

// The container is settled first, because the profile reads below go through it, and the list
// watch must exist before load(), which asks it for its holder.
void ContinueWatchingScreenModel::attach()
{
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_container = &container;
    m_filter = std::make_unique<ProviderWatch<ValueHolder>>(container, continueWatchingFilterProvider, &ValueHolder::valueChanged, [this] {
        updateShown();
        emit filterChanged();
    });
    m_list = std::make_unique<ProviderWatch<ContinueWatchingList>>(container, continueWatchingProvider, &ContinueWatchingList::changed,
                                                                   [this] { holderChanged(); });
    m_rules = std::make_unique<ProviderWatch<VisibleContentRules>>(container, visibleContentRulesProvider, &VisibleContentRules::changed,
                                                                   [this] { load(); });
    // The home data is provided per profile number, so it is watched only when there is a profile;
    // without it the cards do without the home's titles.
    if (profileNumber() > 0)
        m_home = std::make_unique<ProviderWatch<HomeData>>(container, homeDataProvider, profileNumber(), &HomeData::changed,
                                                           [this] { retitle(); });
    // The watches report later changes, so the first load is started here.
    load();
}

// Before attach() there is no holder to ask, and the filter counts as All.
int ContinueWatchingScreenModel::filter() const
{
    return m_filter ? m_filter->holder()->value().toInt() : All;
}

// Numbers outside All to Series are ignored. The list is not updated here: the holder's change
// signal does that through the watch.
void ContinueWatchingScreenModel::setFilter(int filter)
{
    if (m_filter && filter >= All && filter <= Series)
        m_filter->holder()->setValue(filter);
}

QString ContinueWatchingScreenModel::profileIdText() const
{
    return m_container->read(activeProfileIdProvider)->value().toString();
}

qint64 ContinueWatchingScreenModel::profileNumber() const
{
    return m_container->read(activeProfileIdIntProvider)->value().toLongLong();
}

// The list holder is the lists' reload signal: a fresh holder means the history changed.
void ContinueWatchingScreenModel::holderChanged()
{
    // A change signal from the holder already loaded is ignored; otherwise each of its state
    // changes would start another load.
    if (m_list->holder() != m_loadedHolder)
        load();
}

void ContinueWatchingScreenModel::load()
{
    m_loadedHolder = m_list->holder();
    const qint64 profile = profileNumber();
    // No history store or no profile means an empty screen, not an error.
    if (!serviceLocator().isRegistered<HistoryRepository>() || profile <= 0) {
        m_entries.clear();
        m_status = Empty;
        updateShown();
        return;
    }
    // Loading is shown only when there is nothing on screen; a reload leaves the present cards in
    // place until its result arrives.
    if (m_entries.isEmpty() && m_status != Items) {
        m_status = Loading;
        emit entriesChanged();
    }
    loadEntries(++m_generation, profile);
}

// Reads the entries, drops sensitive titles while the lock is on, and stores the result if this
// load is still the latest. The loader lives in the coroutine's frame, so it lasts across the
// awaits.
QCoro::Task<> ContinueWatchingScreenModel::loadEntries(quint64 generation, qint64 profileId)
{
    const QPointer<ContinueWatchingScreenModel> self(this);
    ServiceLocator &locator = serviceLocator();
    ContinueWatchingLoader loader(locator.get<AppDatabase>(), locator.get<HistoryRepository>(), locator.get<EpisodeWatchRepository>());
    CatalogV2Repository *catalog = locator.tryGet<CatalogV2Repository>();
    CatalogSeriesMirror *seriesMirror = locator.tryGet<CatalogSeriesMirror>();
    // Series hydration needs both catalogue services. The callback captures the container, not
    // `this`, as the model may be destroyed while the loader is still working.
    if (catalog && seriesMirror && m_container)
        loader.hydrateSeriesWith(std::make_shared<ContinueWatchingSeriesHydration>(*catalog, *seriesMirror),
                                 [container = m_container] { return HomeDataReloads::catalogueProfileId(*container); });
    // The lock state is read before the first await, because the model may not exist after it.
    const bool locked = m_container && sensitiveContentLocked(*m_container);
    // A film is described as on the home's rail, by its version outside the hidden categories.
    QSet<QString> hiddenMovieGroups = m_container ? HomeDataReloads::currentFilters(*m_container).hiddenMovieGroups : QSet<QString>();
    try {
        QList<HistoryItem> loaded = co_await loader.load(profileId, std::nullopt, std::nullopt, std::move(hiddenMovieGroups));
        const std::function<Channel(const HistoryItem &)> titleOf = [](const HistoryItem &entry) { return entry.channel; };
        QList<HistoryItem> entries = co_await withoutSensitiveTitles<HistoryItem>(locked, locator.get<AppDatabase>(), profileId, std::move(loaded), titleOf);
        // If load 2 is still waiting when load 3 starts, it finds `m_generation` at 3 and leaves
        // without storing anything.
        if (!self || generation != m_generation)
            co_return;
        m_entries = std::move(entries);
        m_error.clear();
        // Provisional: updateShown() turns it into Empty when the filter keeps nothing.
        m_status = Items;
    } catch (...) {
        // The same test as after success, so that a late failure cannot wipe the result of a newer
        // load.
        if (!self || generation != m_generation)
            co_return;
        m_entries.clear();
        m_error = redactedErrorText(std::current_exception());
        m_status = Failed;
    }
    updateShown();
}

// Returns a shared empty context when there is no home data, so callers can read the title maps
// without a check.
const HomeCardContext &ContinueWatchingScreenModel::homeCards() const
{
    static const HomeCardContext none;
    const HomeData *home = m_home ? m_home->holder() : nullptr;
    return home ? home->cards() : none;
}

QString ContinueWatchingScreenModel::titleOf(const HistoryItem &entry) const
{
    return continueWatchingTitle(entry, homeCards().movieTitles, homeCards().seriesTitles);
}

// Cards follow the order of `m_shown`, so a card's row is also its index there.
std::vector<MediaCardListModel::Card> ContinueWatchingScreenModel::shownCards() const
{
    const HomeCardContext &home = homeCards();
    std::vector<MediaCardListModel::Card> cards;
    for (const HistoryItem &entry : m_shown)
        cards.push_back(continueWatchingCard(entry, home.movieTitles, home.seriesTitles));
    return cards;
}

// The home's titles came in or changed: the cards take them where they stand.
void ContinueWatchingScreenModel::retitle()
{
    m_cards.update(shownCards());
}

// Filters `m_entries` again and rebuilds the cards, without a new load.
void ContinueWatchingScreenModel::updateShown()
{
    m_shown = applyContinueWatchingFilter(m_entries, static_cast<ContinueWatchingFilter>(filter()));
    m_cards.reset(shownCards());
    // Loading and Failed are left alone. With three films loaded, the series filter gives Empty,
    // and going back to all gives Items again, since `m_entries` still holds them.
    if (m_status == Items || m_status == Empty)
        m_status = m_shown.isEmpty() ? Empty : Items;
    emit entriesChanged();
}

void ContinueWatchingScreenModel::activate(int row)
{
    // `m_opening` blocks a second activation while the first still awaits its lookup.
    if (row < 0 || row >= m_shown.size() || m_opening)
        return;
    open(m_shown[row]);
}

QCoro::Task<> ContinueWatchingScreenModel::open(HistoryItem entry)
{
    const QPointer<ContinueWatchingScreenModel> self(this);
    // Taken now, because the film branch moves the channel out of the entry.
    const QString title = titleOf(entry);
    m_opening = true;
    if (!isEpisode(entry.channel)) {
        // A film of the server catalogue opens as its mirrored row; one that resolves to no row has no
        // page, and the player's gate resolves it.
        const Channel film = co_await homeMovieDetailChannel(*m_container, profileNumber(), std::move(entry.channel));
        if (!self)
            co_return;
        m_opening = false;
        if (film.id > 0)
            emit movieDetailRequested(double(film.id), title);
        openHomeCardPlayer(profileNumber(), film);
        co_return;
    }
    // A failed lookup is logged and leaves `series` empty, just like an episode whose series is
    // not known.
    std::optional<qint64> series;
    try {
        series = co_await findSeriesOfEpisode(serviceLocator().get<AppDatabase>(), entry.channel, profileNumber());
    } catch (...) {
        diagnostics().warning(QStringLiteral("UI"), QStringLiteral("[Home] series of a continue-watching episode not found"), QString(),
                              std::current_exception());
    }
    if (!self)
        co_return;
    m_opening = false;
    if (series)
        emit seriesDetailRequested(double(*series), title);
    openHomeCardPlayer(profileNumber(), entry.channel);
}

QString ContinueWatchingScreenModel::nameAt(int row) const
{
    return row >= 0 && row < m_shown.size() ? m_shown[row].channel.name : QString();
}

QString ContinueWatchingScreenModel::keyAt(int row) const
{
    return row >= 0 && row < m_shown.size() ? continueWatchingEntryKey(m_shown[row]) : QString();
}

// The entry is named by key, not by row, since the list may have been reloaded after the key was
// taken. Only shown entries are searched; when none matches, the name is reported as gone and the
// lists are read again.
void ContinueWatchingScreenModel::remove(const QString &key, const QString &name)
{
    const auto named = std::find_if(m_shown.cbegin(), m_shown.cend(),
                                    [&key](const HistoryItem &entry) { return continueWatchingEntryNamed(entry, key); });
    if (named != m_shown.cend()) {
        // Row and count are those from before the removal, so the `removed` signal describes the
        // list the user acted on.
        removeEntry(*named, int(named - m_shown.cbegin()), int(m_shown.size()));
        return;
    }
    emit alreadyGone(name);
    invalidateContinueWatching(*m_container);
}

// Takes the entry by value: a reload during the await may replace `m_shown`, where it came from.
QCoro::Task<> ContinueWatchingScreenModel::removeEntry(HistoryItem entry, int row, int count)
{
    const QPointer<ContinueWatchingScreenModel> self(this);
    const QString name = entry.channel.name;
    std::exception_ptr failure;
    bool removedAny = true;
    try {
        removedAny = co_await removeContinueWatchingItem(entry, profileIdText());
    } catch (...) {
        failure = std::current_exception();
        diagnostics().warning(QStringLiteral("History"), QStringLiteral("[History] continue watching entry not removed"), QString(),
                              failure);
    }
    // With the model gone there is nobody to tell, and the members used below no longer exist.
    if (!self)
        co_return;
    if (failure)
        emit removalFailed(row, continueWatchingRemovalFailureText(name, failure));
    else if (!removedAny)
        emit alreadyGone(name);
    else
        emit removed(row, count, name);
    // Done after failures as well, because a partial removal may have changed the stores.
    invalidateContinueWatching(*m_container);
}

// Invalidating the provider leads to a fresh list holder, which holderChanged() answers with a
// load.
void ContinueWatchingScreenModel::retry()
{
    m_container->invalidate(continueWatchingProvider);
}
