/*
 * Builds the state holders of the live TV tab, connects them to each other and offers them to QML
 * by name. A holder watches the ones it depends on; a change starts a new background run with a
 * higher generation number, and a run that is no longer the newest drops its result. The groups
 * are read, filtered, merged and ordered first, and the channel list follows them together with
 * the selection, search text, sort and hidden sets. For the list, the last seen values are kept,
 * so that a repeated signal causes no reload. Services are looked up in the service locator and
 * may be absent.
 */
#include "features/tv/providers/live_tv_providers.h"

#include "core/concurrency/background_task.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/providers/derived_value.h"
#include "core/providers/qml_provider_registry.h"
#include "core/search/search_policy.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "core/utils/text_spaces.h"
#include "features/categories/data/category_orders_repository.h"
#include "features/categories/providers/category_orders_providers.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/channels/providers/channel_providers.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/playlist/providers/playlist_rows_follower.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "features/profile/providers/profile_session_value.h"
#include "features/tv/data/live_tv_catalog.h"
#include "features/tv/data/recent_channel_history.h"
#include "features/tv/data/recent_live_channels.h"
#include "features/tv/providers/hidden_live_tv_channels_providers.h"
#include "features/tv/providers/live_preview_controller_factory.h"

#include <QPointer>

namespace {

// The key for saved category orders. The groups read their order with it and the watches listen
// with it, so the two uses must stay the same for a newly saved order to show.
const QString kChannelContentType = QStringLiteral("CHANNEL");
const QString kLogCategory = QStringLiteral("LiveTV");

// Answers every call with nothing while no catalogue is registered (views built without the container).
class EmptyLiveTvCatalog final : public LiveTvCatalog {
public:
    QCoro::Task<QList<AggregatedChannel>> page(AggregatedLiveRequest) override { co_return QList<AggregatedChannel>(); }
    QCoro::Task<qint64> count(AggregatedLiveRequest) override { co_return 0; }
    QCoro::Task<bool> ensureXtreamLiveChannelsLoaded(XtreamLivePageLoader::PageNeed) override { co_return false; }
    QCoro::Task<bool> warmXtreamLivePresentationData(std::optional<QSet<QString>>, bool, qint64, IsCurrent) override { co_return false; }
    QCoro::Task<bool> warmXtreamReplayCoverage(std::optional<QSet<QString>>, qint64, IsCurrent) override { co_return false; }
    QCoro::Task<QStringList> getAllGroups(std::optional<qint64>) override { co_return QStringList(); }
    QCoro::Task<bool> hasXtreamPlaylists() override { co_return false; }
    QCoro::Task<bool> hasAnyLiveChannels(std::optional<qint64>) override { co_return false; }
};

// The fallback is a static object, so its address stays valid for the holders that keep a pointer
// to it. The registration is checked on each call here, but a holder keeps the catalogue it was
// created with: one registered later reaches only holders created after that.
LiveTvCatalog &catalogOf()
{
    static EmptyLiveTvCatalog empty;
    return serviceLocator().isRegistered<LiveTvCatalog>() ? serviceLocator().get<LiveTvCatalog>() : empty;
}

// Returns null when the service is not registered. The callers then go on without it: groups keep
// their merged order, and the recent channels stay empty.
template <typename Service> Service *registered()
{
    return serviceLocator().isRegistered<Service>() ? &serviceLocator().get<Service>() : nullptr;
}

// A value that is no number becomes 0 through toLongLong, and the callers treat 0 and below as "no
// profile".
qint64 activeProfileId(ProviderContainer &container)
{
    return container.read(activeProfileIdIntProvider)->value().toLongLong();
}

bool smartGrouping(ProviderContainer &container)
{
    return container.read(smartGroupingEnabledProvider)->value().toBool();
}

// Two missing values are equal, and a missing one differs from an empty one. The groups are
// compared as a list, so the same names in another order count as a change.
bool sameMerged(const std::optional<MergedCategories> &a, const std::optional<MergedCategories> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->groups == b->groups && a->rawsByGroup == b->rawsByGroup);
}

// The shared_ptr<void> hides the holder type, so one vector can keep watches on different holders.
// It still runs the right destructor, because a shared_ptr remembers how its object was made. The
// watch lasts as long as the returned pointer is kept.
template <typename Holder, typename Signal>
std::shared_ptr<void> watch(ProviderContainer &container, const Provider<Holder> &provider, Signal signal, std::function<void()> onChange)
{
    return std::make_shared<ProviderWatch<Holder>>(container, provider, signal, std::move(onChange));
}

// No group is written as an invalid QVariant, which selectedLiveTvGroup() reads back as nullopt.
void setSelectedGroup(ProviderContainer &container, const std::optional<QString> &group)
{
    container.read(selectedLiveTvGroupProvider)->setValue(group ? QVariant(*group) : QVariant());
}

} // namespace

// Favorites and history are special entries that need not be in the list, so they are never
// cleared here. With groups {News, Sport}, a selected "Movies" gives true, while "News", the
// favorites entry or no selection gives false. An empty list gives true for any other selected
// group.
bool shouldClearSelectedLiveTvGroup(const QStringList &groups, const std::optional<QString> &selected)
{
    if (!selected || *selected == kLiveTvFavoritesGroup || *selected == kLiveTvHistoryGroup)
        return false;
    return !groups.contains(*selected);
}

std::optional<QString> selectedLiveTvGroup(ProviderContainer &container)
{
    const QVariant value = container.read(selectedLiveTvGroupProvider)->value();
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toString();
}

// The holder stores the option as an int and the cast does not check it, so writers must store the
// number of a ChannelSortOption.
ChannelSortOption liveTvSort(ProviderContainer &container)
{
    return static_cast<ChannelSortOption>(container.read(liveTvSortProvider)->value().toInt());
}

LiveTvMergedCategories::LiveTvMergedCategories(ProviderContainer &container, LiveTvCatalog *catalog)
    : m_container(container)
    , m_catalog(catalog)
{
    const auto again = [this] { recompute(); };
    // Listens to the user's own hiding only, not to the locks, because compute() leaves out just
    // the categories hidden by the user.
    m_watches.push_back(watch(container, hiddenLiveTvCategoriesProvider, &ActiveHiddenCategories::hiddenByUserChanged, again));
    m_watches.push_back(watch(container, smartGroupingEnabledProvider, &ValueHolder::valueChanged, again));
    m_watches.push_back(watch(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, again));
    // A saved order changes the order of the groups and of the "All" view's pages.
    m_watches.push_back(std::make_shared<ProviderWatch<CategoryOrdersView>>(container, activeCategoryOrdersProvider, kChannelContentType,
                                                                            &CategoryOrdersView::changed, again));
    // A source refreshed in the background (a category shown again, a sync) may bring groups or take some.
    m_watches.push_back(std::make_shared<PlaylistRowsFollower>(container.clock(), again));
    recompute();
}

LiveTvMergedCategories::~LiveTvMergedCategories() = default;

// Raising the generation makes a run still in progress outdated: it may finish, but it no longer
// changes the holder or the selection.
void LiveTvMergedCategories::recompute()
{
    m_current = SharedTask<MergedCategories>::start(compute(++m_generation));
}

// Reads the raw groups, removes the hidden ones, merges, applies the saved order, then adjusts the
// selection and publishes. Each co_await lets other code run, so the holder may be destroyed, a
// newer run may start or the user may choose a group in between; the checks after the waits cover
// these cases. The result is also returned to whoever awaits this run, even when it is outdated
// and not published.
QCoro::Task<MergedCategories> LiveTvMergedCategories::compute(quint64 generation)
{
    // The holder lives in the container: while it is alive, so is the container it reads.
    const QPointer<LiveTvMergedCategories> alive(this);
    ProviderContainer &container = m_container;
    LiveTvCatalog &catalog = *m_catalog;
    // Tests the pointer before the generation, since m_generation must not be read once the holder
    // is gone.
    const auto current = [&alive, generation] { return alive && generation == alive->m_generation; };
    MergedCategories result;
    bool failed = false;
    try {
        const qint64 profileId = activeProfileId(container);
        const std::optional<qint64> profile = profileId > 0 ? std::optional<qint64>(profileId) : std::nullopt;
        QStringList raw = co_await catalog.getAllGroups(profile);
        if (!alive)
            co_return result;
        // The locked groups stay listed: the sidebar shows them as one locked entry.
        const QSet<QString> hidden = co_await loadedHiddenByUser(container, hiddenLiveTvCategoriesProvider);
        // The container is read again below, so a run whose holder vanished during the wait has to
        // end here.
        if (!alive)
            co_return result;
        // Hiding works on raw names and comes before the merge. If a merged group consists of A
        // and B, hiding A leaves the group with B alone, and only hiding both removes it.
        if (!hidden.isEmpty())
            raw.removeIf([&hidden](const QString &group) { return hidden.contains(group); });
        const MergedCategories merged = mergeCategories(raw, smartGrouping(container));
        QStringList groups = merged.groups;
        if (profile) {
            // The order is applied after the merge, so it sorts the merged names. Without a
            // profile or a repository the order from the merge stays.
            if (CategoryOrdersRepository *orders = registered<CategoryOrdersRepository>()) {
                const CategoryOrderMap saved = co_await orders->getCategoryOrders(kChannelContentType, profileId);
                groups = CategoryOrdersRepository::applyCustomOrder(groups, saved);
            }
        }
        // Chooses the first group when nothing is selected, an Xtream playlist exists and the
        // profile has no live channel yet. The selection and generation are tested again after the
        // two queries, so a choice the user made meanwhile is not overwritten. The second query is
        // skipped when there is no Xtream playlist.
        if (!groups.isEmpty() && current() && !selectedLiveTvGroup(container)) {
            const bool anyXtream = co_await catalog.hasXtreamPlaylists();
            const bool anyLiveRow = anyXtream && co_await catalog.hasAnyLiveChannels(profile);
            if (anyXtream && !anyLiveRow && current() && !selectedLiveTvGroup(container))
                setSelectedGroup(container, groups.front());
        }
        // Compares with the list after hiding and merging, so a selection also goes when its group
        // was hidden or now appears under a merged name. A failed load jumps past this line to the
        // handler, so an error does not cost the user the selection.
        if (current() && shouldClearSelectedLiveTvGroup(groups, selectedLiveTvGroup(container)))
            setSelectedGroup(container, std::nullopt);
        result = MergedCategories{groups, merged.rawsByGroup};
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Error fetching live TV groups: ") + redactedErrorText(std::current_exception()));
        result = MergedCategories{};
        failed = true;
    }
    // Only the newest run publishes. The signal is sent even when the result equals the previous
    // one, so a listener that reloads on it has to compare for itself. After a failure the value
    // is present but empty, and m_failed tells it apart from a profile without groups.
    if (current()) {
        m_value = result;
        m_failed = failed;
        emit changed();
    }
    co_return result;
}

// Setting the same channel again sends no signal, so the holders that follow the selection do not
// start over.
void SelectedLiveChannel::setValue(std::optional<Channel> channel)
{
    if (channel == m_value)
        return;
    m_value = std::move(channel);
    emit changed();
}

void SelectedChannelProgrammeSource::setValue(std::optional<ChannelProgrammeSource> source)
{
    if (source == m_value)
        return;
    m_value = source;
    emit changed();
}

RecentlyViewedChannels::RecentlyViewedChannels(ProviderContainer &container, RecentChannelHistory *history)
    : m_container(container)
    , m_history(history)
{
    // The text id selects the history and the numeric id resolves its channels, so both are
    // watched. When both change in turn, two loads start and the generation lets only the last one
    // publish.
    const auto again = [this] { reload(); };
    m_watches.push_back(watch(container, activeProfileIdProvider, &ValueHolder::valueChanged, again));
    m_watches.push_back(watch(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, again));
    m_watches.push_back(watch(container, currentProfileTvSensitiveContentLockedProvider, &ValueHolder::valueChanged, again));
    reload();
}

RecentlyViewedChannels::~RecentlyViewedChannels() = default;

// Announces the loading state first. The previous channels stay in m_channels until the new load
// finishes.
void RecentlyViewedChannels::reload()
{
    m_loading = true;
    emit changed();
    m_current = SharedTask<>::start(load(++m_generation));
}

// Takes the profile, the lock state and the service pointers before the first wait, so the rest of
// the run does not touch the holder until it is known to be alive. A change of the lock starts a
// new load, so a list filtered with the old lock state is not published over the newer one.
QCoro::Task<> RecentlyViewedChannels::load(quint64 generation)
{
    const QPointer<RecentlyViewedChannels> alive(this);
    const QString profileText = m_container.read(activeProfileIdProvider)->value().toString();
    const qint64 profileId = activeProfileId(m_container);
    const bool locked = sensitiveContentLocked(m_container);
    RecentChannelHistory *history = m_history;
    AppDatabase *db = registered<AppDatabase>();
    QList<Channel> channels;
    QString error;
    try {
        const QStringList ids = history ? co_await history->recentChannelItemIds(profileText, RecentLiveChannels::kHistoryLimit) : QStringList();
        if (PerfTrace::enabled())
            PerfTrace::event(QStringLiteral("LIVE_TV_HISTORY"), QStringLiteral("recentChannels"), QStringLiteral("ENTRIES_LOADED"),
                             {{QStringLiteral("entries"), ids.size()},
                              {QStringLiteral("profileId"), profileText},
                              {QStringLiteral("profileIdInt"), profileId}});
        // No ids or no database leaves the list empty without an error. The sensitive groups are
        // taken out after the channels are resolved, because the group is known only from the
        // channel and not from its id.
        if (!ids.isEmpty() && db)
            channels = withoutSensitiveGroups(locked, co_await RecentLiveChannels::resolve(*db, profileId, ids), &Channel::group);
    } catch (...) {
        error = redactedErrorText(std::current_exception());
    }
    if (!alive || generation != m_generation)
        co_return;
    // After a failure the list is replaced by an empty one and the error text is set; a later
    // success clears the text again.
    m_channels = channels;
    m_error = error;
    m_loading = false;
    emit changed();
}

LiveTvTotalChannelCount::LiveTvTotalChannelCount(ProviderContainer &container, LiveTvCatalog *catalog)
    : m_container(container)
    , m_catalog(catalog)
{
    const auto again = [this] { recompute(); };
    m_watches.push_back(watch(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, again));
    m_watches.push_back(watch(container, smartGroupingEnabledProvider, &ValueHolder::valueChanged, again));
    // Uses the broader changed signal, unlike the merged groups: the count leaves out the locked
    // categories, so a lock or unlock must start a new count.
    m_watches.push_back(watch(container, hiddenLiveTvCategoriesProvider, &ActiveHiddenCategories::changed, again));
    m_watches.push_back(std::make_shared<PlaylistRowsFollower>(container.clock(), again));
    recompute();
}

LiveTvTotalChannelCount::~LiveTvTotalChannelCount() = default;

void LiveTvTotalChannelCount::recompute()
{
    m_current = SharedTask<>::start(compute(++m_generation));
}

// The total stays without a value when there is no profile or the query fails, so "unknown"
// differs from a real count of 0.
QCoro::Task<> LiveTvTotalChannelCount::compute(quint64 generation)
{
    const QPointer<LiveTvTotalChannelCount> alive(this);
    const qint64 profileId = activeProfileId(m_container);
    std::optional<qint64> total;
    if (profileId > 0) {
        AggregatedLiveRequest request;
        request.mergeChannelVersions = smartGrouping(m_container);
        request.profileId = profileId;
        // Every channel the user may see counts, the hidden ones too; the locked ones do not.
        request.excludeGroups = m_container.read(hiddenLiveTvCategoriesProvider)->lockedCategories();
        try {
            total = co_await m_catalog->count(request);
        } catch (...) {
            total.reset();
        }
    }
    if (!alive || generation != m_generation)
        co_return;
    // A recount with the same number stays silent. Playlist refreshes can start many counts, and
    // only a different total reaches the listeners.
    if (total != m_value) {
        m_value = total;
        emit changed();
    }
}

FocusedChannelNowNext::FocusedChannelNowNext(ProviderContainer &container)
    : m_container(container)
{
    const auto again = [this] { follow(); };
    m_watches.push_back(watch(container, selectedChannelProvider, &SelectedLiveChannel::changed, again));
    m_watches.push_back(watch(container, selectedChannelProgrammeSourceProvider, &SelectedChannelProgrammeSource::changed, again));
    m_watches.push_back(watch(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, again));
    follow();
}

FocusedChannelNowNext::~FocusedChannelNowNext() = default;

// The programme source counts only when it belongs to the selected channel. With channel 7
// selected, a source {channelId 7, programmeChannelId 12} gives 12, while one left from channel 5
// is ignored and gives 7. This matters because the two holders change one after the other.
std::optional<qint64> FocusedChannelNowNext::guideChannelId() const
{
    const std::optional<Channel> &selected = m_container.read(selectedChannelProvider)->value();
    if (!selected)
        return std::nullopt;
    const std::optional<ChannelProgrammeSource> &source = m_container.read(selectedChannelProgrammeSourceProvider)->value();
    if (source && source->channelId == selected->id)
        return source->programmeChannelId;
    return selected->id;
}

QString FocusedChannelNowNext::nowTitle() const
{
    return m_value && m_value->now ? m_value->now->title : QString();
}

QString FocusedChannelNowNext::nextTitle() const
{
    return m_value && m_value->next ? m_value->next->title : QString();
}

// Replaces the followed batch when the guide channel or the profile changes. An equal query keeps
// the running batch, and no selection both before and now ends the call without a signal.
void FocusedChannelNowNext::follow()
{
    std::optional<NowNextQuery> query;
    if (const std::optional<qint64> channelId = guideChannelId()) {
        const qint64 profileId = activeProfileId(m_container);
        query = NowNextQuery({*channelId}, profileId >= 1 ? std::optional<qint64>(profileId) : std::nullopt);
    }
    if (query == m_query && (m_batch || !query))
        return;
    // The query is stored before the new watch exists, because takeFromBatch(), which the watch
    // calls, looks up its channel in m_query. The old watch is dropped first so that it cannot
    // deliver for the former channel.
    m_query = query;
    m_batch.reset();
    if (query)
        m_batch = std::make_unique<ProviderWatch<EpgNowNextBatch>>(m_container, epgNowNextBatchProvider, *query,
                                                                   &EpgNowNextBatch::changed, [this] { takeFromBatch(); });
    // The batch may already hold a value that will not be announced again, so it is read at once.
    // If it holds none, this clears the titles of the previous channel.
    takeFromBatch();
}

// The query is built from a single channel id, so its first id is the key to look up. A batch
// without a value or without that channel publishes no pair.
void FocusedChannelNowNext::takeFromBatch()
{
    std::optional<NowNextPair> pair;
    if (m_batch && m_query && m_batch->holder()->value()) {
        const QHash<qint64, NowNextPair> &pairs = *m_batch->holder()->value();
        if (const auto found = pairs.constFind(m_query->channelIds.constFirst()); found != pairs.constEnd())
            pair = *found;
    }
    m_value = pair;
    emit changed();
}

const Provider<LiveTvMergedCategories> liveTvMergedCategoriesProvider([](ProviderRef &ref) {
    CacheForExtension::cacheFor(ref, LiveTvProviderTimes::kMergedCategoriesKeptFor);
    return std::make_unique<LiveTvMergedCategories>(ref.container(), &catalogOf());
});

const Provider<ValueHolder> liveTvGroupsProvider([](ProviderRef &ref) {
    return derivedValue(ref, liveTvMergedCategoriesProvider, &LiveTvMergedCategories::changed,
                        [](const LiveTvMergedCategories &merged) { return QVariant(merged.groups()); });
});

const Provider<ValueHolder> selectedLiveTvGroupProvider([](ProviderRef &ref) { return profileSessionValue(ref); },
                                                        ProviderLifetime::keepForProcess);

const Provider<ValueHolder> liveTvSearchQueryProvider([](ProviderRef &ref) { return profileSessionValue(ref, QString()); },
                                                      ProviderLifetime::keepForProcess);

// Holds the enum as a number, which liveTvSort() casts back. It is a plain holder, not a profile
// session value like the group and the search text.
const Provider<ValueHolder> liveTvSortProvider(
    [](ProviderRef &) { return std::make_unique<ValueHolder>(static_cast<int>(ChannelSortOption::original)); }, ProviderLifetime::keepForProcess);

const Provider<ValueHolder> showHiddenLiveTvChannelsProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(false); },
                                                             ProviderLifetime::keepForProcess);

namespace {

// What the list's reactions remember of the holders they follow, to tell a real change from a repeat.
struct ChannelsReactions {
    std::vector<std::shared_ptr<void>> watches;
    std::unique_ptr<ClockTimer> searchDebounce;
    std::optional<QString> group;
    QString search;
    int sort = 0;
    bool showHidden = false;
    QSet<QString> hiddenCategories;
    QSet<QString> hiddenChannels;
    int ordersRevision = 0;
    std::optional<MergedCategories> merged;
    qint64 profileId = 0;
};

// Records the current values first and then adds the watches. Each callback compares with the
// recorded value, stores the new one and asks the notifier to reload only on a difference.
void followFilters(ProviderContainer &container, LiveTvChannelsNotifier *notifier, const std::shared_ptr<ChannelsReactions> &reactions)
{
    ChannelsReactions &seen = *reactions;
    seen.group = selectedLiveTvGroup(container);
    seen.search = container.read(liveTvSearchQueryProvider)->value().toString();
    seen.sort = container.read(liveTvSortProvider)->value().toInt();
    seen.showHidden = container.read(showHiddenLiveTvChannelsProvider)->value().toBool();
    seen.profileId = activeProfileId(container);
    // The callbacks take raw pointers on purpose: they are stored inside the struct, so a shared
    // pointer in them would form a cycle and the struct would never be freed.
    ChannelsReactions *r = reactions.get();
    ProviderContainer *c = &container;

    r->watches.push_back(watch(container, selectedLiveTvGroupProvider, &ValueHolder::valueChanged, [r, c, notifier] {
        const std::optional<QString> next = selectedLiveTvGroup(*c);
        if (next == r->group)
            return;
        r->group = next;
        // Favorites and history are shown with the show-hidden switch off. Switching it off is a
        // change its own watch below reacts to as well.
        if ((next == kLiveTvFavoritesGroup || next == kLiveTvHistoryGroup) && c->read(showHiddenLiveTvChannelsProvider)->value().toBool())
            c->read(showHiddenLiveTvChannelsProvider)->setValue(false);
        notifier->refresh(false);
    }));
    r->watches.push_back(watch(container, liveTvSearchQueryProvider, &ValueHolder::valueChanged, [r, c, notifier] {
        // Compares trimmed texts, so going from "news" to "news " does not reload. Such a return
        // leaves a running delay alone, and its reload still comes.
        const QString previous = TextSpaces::trimmed(r->search);
        r->search = c->read(liveTvSearchQueryProvider)->value().toString();
        const QString next = TextSpaces::trimmed(r->search);
        if (previous == next)
            return;
        // When neither the old nor the new text is long or full enough to search with, the list is
        // the same for both. Going from a usable text to an unusable one does pass, since the
        // search then has to be lifted.
        if (!SearchPolicy::isMeaningful(previous) && !SearchPolicy::isMeaningful(next))
            return;
        // Drops the waiting reload first, so fast typing ends in one reload after the last key. A
        // usable text waits for the delay; a cleared search reloads at once.
        r->searchDebounce.reset();
        if (SearchPolicy::isMeaningful(next))
            r->searchDebounce = c->clock().startTimer(LiveTvProviderTimes::kSearchDebounce, [notifier] { notifier->onFilterChanged(); });
        else
            notifier->onFilterChanged();
    }));
    r->watches.push_back(watch(container, liveTvSortProvider, &ValueHolder::valueChanged, [r, c, notifier] {
        const int next = c->read(liveTvSortProvider)->value().toInt();
        // std::exchange stores the new value and returns the old one, so the record is up to date
        // before the notifier runs, and a repeated signal finds no difference.
        if (std::exchange(r->sort, next) != next)
            notifier->onFilterChanged();
    }));
    r->watches.push_back(watch(container, hiddenLiveTvCategoriesProvider, &ActiveHiddenCategories::changed, [r, c, notifier] {
        const QSet<QString> next = c->read(hiddenLiveTvCategoriesProvider)->state();
        if (next == r->hiddenCategories)
            return;
        r->hiddenCategories = next;
        // A selected group that is now left out cannot stay selected, so the selection is cleared
        // before the reload and the pages are asked for without it.
        if (const std::optional<QString> group = selectedLiveTvGroup(*c); group && c->read(hiddenLiveTvCategoriesProvider)->leavesOut(*group))
            setSelectedGroup(*c, std::nullopt);
        notifier->onFilterChanged();
    }));
    r->hiddenCategories = container.read(hiddenLiveTvCategoriesProvider)->state();
    r->watches.push_back(watch(container, hiddenLiveTvChannelsProvider, &ActiveHiddenLiveTvChannels::changed, [r, c, notifier] {
        const QSet<QString> next = c->read(hiddenLiveTvChannelsProvider)->state();
        if (std::exchange(r->hiddenChannels, next) != next)
            notifier->onFilterChanged();
    }));
    r->hiddenChannels = container.read(hiddenLiveTvChannelsProvider)->state();
    r->watches.push_back(watch(container, showHiddenLiveTvChannelsProvider, &ValueHolder::valueChanged, [r, c, notifier] {
        const bool next = c->read(showHiddenLiveTvChannelsProvider)->value().toBool();
        if (std::exchange(r->showHidden, next) != next)
            notifier->onFilterChanged();
    }));
    auto orders = std::make_shared<ProviderWatch<CategoryOrdersView>>(container, activeCategoryOrdersProvider, kChannelContentType,
                                                                      &CategoryOrdersView::changed, [r, c, notifier] {
                                                                          // Compares the revision number instead of the orders
                                                                          // themselves.
                                                                          const int next = c->read(activeCategoryOrdersProvider, kChannelContentType)->revision();
                                                                          if (std::exchange(r->ordersRevision, next) != next)
                                                                              notifier->onPresentationMetadataChanged();
                                                                      });
    r->ordersRevision = orders->holder()->revision();
    r->watches.push_back(orders);
    auto merged = std::make_shared<ProviderWatch<LiveTvMergedCategories>>(container, liveTvMergedCategoriesProvider, &LiveTvMergedCategories::changed,
                                                                          [r, c, notifier] {
                                                                              const std::optional<MergedCategories> next =
                                                                                  c->read(liveTvMergedCategoriesProvider)->value();
                                                                              // The groups holder signals after each published
                                                                              // run, even with an equal result. Nothing, then
                                                                              // {News}, then {News} again, then {News, Sport}
                                                                              // gives a single reload, at the last step.
                                                                              if (sameMerged(r->merged, next))
                                                                                  return;
                                                                              // The first value only completes what the first page waits for.
                                                                              const bool first = !r->merged.has_value();
                                                                              r->merged = next;
                                                                              if (!first)
                                                                                  notifier->onPresentationMetadataChanged();
                                                                          });
    // If the groups are already known here, this is no longer a first value, and the next
    // different one reloads the list.
    r->merged = merged->holder()->value();
    r->watches.push_back(merged);
    r->watches.push_back(watch(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, [r, c, notifier] {
        const qint64 next = activeProfileId(*c);
        if (std::exchange(r->profileId, next) != next)
            notifier->onFilterChanged();
    }));
    // The rows shown stay until the new ones came, so the focused channel keeps its row where it still has one.
    r->watches.push_back(std::make_shared<PlaylistRowsFollower>(container.clock(), [notifier] { notifier->onPresentationMetadataChanged(); }));
}

} // namespace

const Provider<LiveTvChannelsNotifier> liveTvChannelsProvider(
    [](ProviderRef &ref) {
        auto notifier = std::make_unique<LiveTvChannelsNotifier>(catalogOf(), ref.container());
        auto reactions = std::make_shared<ChannelsReactions>();
        // The reactions are in place before the first page is requested, so a filter changed while
        // that page loads is noticed.
        followFilters(ref.container(), notifier.get(), reactions);
        notifier->loadMore();
        LiveTvChannelsNotifier *raw = notifier.get();
        // After this function returns, the captured `reactions` is the only owner of the struct
        // the callbacks point to. The delay timer and the watches go first, since both call the
        // notifier through a raw pointer; dispose() then silences its background work.
        ref.onDispose([reactions, raw] {
            reactions->searchDebounce.reset();
            reactions->watches.clear();
            raw->dispose();
        });
        return notifier;
    },
    ProviderLifetime::keepForProcess);

const Provider<SelectedLiveChannel> selectedChannelProvider([](ProviderRef &) { return std::make_unique<SelectedLiveChannel>(); },
                                                            ProviderLifetime::keepForProcess);

const Provider<SelectedChannelProgrammeSource> selectedChannelProgrammeSourceProvider(
    [](ProviderRef &) { return std::make_unique<SelectedChannelProgrammeSource>(); }, ProviderLifetime::keepForProcess);

// The history may be null when it is not registered; load() then publishes an empty list without
// an error.
const Provider<RecentlyViewedChannels> recentlyViewedChannelsProvider([](ProviderRef &ref) {
    CacheForExtension::cacheFor(ref, LiveTvProviderTimes::kRecentChannelsKeptFor);
    return std::make_unique<RecentlyViewedChannels>(ref.container(), registered<RecentChannelHistory>());
});

const Provider<LiveTvTotalChannelCount> liveTvTotalChannelCountProvider([](ProviderRef &ref) {
    CacheForExtension::cacheFor(ref, LiveTvProviderTimes::kTotalCountKeptFor);
    return std::make_unique<LiveTvTotalChannelCount>(ref.container(), &catalogOf());
});

const Provider<FocusedChannelNowNext> focusedChannelNowNextProvider(
    [](ProviderRef &ref) { return std::make_unique<FocusedChannelNowNext>(ref.container()); });

// The names are what QML uses to find a provider, so renaming one here needs the same change in
// the QML code. The last three providers are defined elsewhere and only registered here.
void registerLiveTvProviders()
{
    QmlProviderRegistry &registry = QmlProviderRegistry::instance();
    registry.add(QStringLiteral("liveTvMergedCategories"), liveTvMergedCategoriesProvider);
    registry.add(QStringLiteral("liveTvGroups"), liveTvGroupsProvider);
    registry.add(QStringLiteral("selectedLiveTvGroup"), selectedLiveTvGroupProvider);
    registry.add(QStringLiteral("liveTvSearchQuery"), liveTvSearchQueryProvider);
    registry.add(QStringLiteral("liveTvSort"), liveTvSortProvider);
    registry.add(QStringLiteral("showHiddenLiveTvChannels"), showHiddenLiveTvChannelsProvider);
    registry.add(QStringLiteral("liveTvChannels"), liveTvChannelsProvider);
    registry.add(QStringLiteral("selectedChannel"), selectedChannelProvider);
    registry.add(QStringLiteral("selectedChannelProgrammeSource"), selectedChannelProgrammeSourceProvider);
    registry.add(QStringLiteral("recentlyViewedChannels"), recentlyViewedChannelsProvider);
    registry.add(QStringLiteral("liveTvTotalChannelCount"), liveTvTotalChannelCountProvider);
    registry.add(QStringLiteral("focusedChannelNowNext"), focusedChannelNowNextProvider);
    registry.add(QStringLiteral("hiddenLiveTvChannels"), hiddenLiveTvChannelsProvider);
    registry.add(QStringLiteral("epgRefreshTrigger"), epgRefreshTriggerProvider);
    registry.add(QStringLiteral("livePreviewControllerFactory"), livePreviewControllerFactoryProvider);
}
