/*
 * Pages the live channel list out of a local catalogue. A fetch collects the filters, reads one
 * page and, if it is empty, asks the catalogue to load the category and may read again. A
 * first-page category load that exceeds its time budget goes on under a watcher, which refreshes
 * the list when new data arrives. First pages can also start background warmups, which refresh the
 * list when they changed something. Selection keys keep late results from refreshing another
 * selection, and two sets of in-flight keys hold back equal work.
 */
#include "features/tv/providers/live_tv_channels_notifier.h"

#include "core/errors/error_handler.h"
#include "core/providers/provider_container.h"
#include "core/search/search_policy.h"
#include "core/services/perf_trace.h"
#include "core/sync/one_shot.h"
#include "core/utils/text_spaces.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/channels/providers/channel_providers.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tv/data/live_tv_catalog.h"
#include "features/tv/providers/live_tv_providers.h"

#include <QPointer>

#include <algorithm>

namespace {

const QString kArea = QStringLiteral("LIVE_TV_CATEGORY");

// Sorting removes the arbitrary order of a QSet, so equal sets give equal text and can serve as
// keys: {b, a} and {a, b} both give "a|b".
QString joinedSorted(const QSet<QString> &names)
{
    QStringList list(names.begin(), names.end());
    list.sort();
    return list.join(QLatin1Char('|'));
}

// Trimmed, without blanks or repeats, sorted, joined with "|"; "" without groups.
QString formatGroupsForLog(const std::optional<QStringList> &groups)
{
    if (!groups)
        return {};
    QSet<QString> kept;
    for (const QString &group : *groups) {
        const QString trimmed = TextSpaces::trimmed(group);
        if (!trimmed.isEmpty())
            kept.insert(trimmed);
    }
    return joinedSorted(kept);
}

bool hasNonBlankGroup(const std::optional<QStringList> &groups)
{
    return groups && std::any_of(groups->begin(), groups->end(), [](const QString &group) { return !TextSpaces::trimmed(group).isEmpty(); });
}

bool isBlank(const std::optional<QString> &text)
{
    return !text || TextSpaces::trimmed(*text).isEmpty();
}

// Aborts a step of a request whose notifier went while it waited.
struct NotifierGone {};

} // namespace

// The filters of one fetch, kept together so that the page read, the read after a load, the count
// and the load key all describe the same selection even if the user changes a filter during a
// wait.
struct LiveTvChannelsNotifier::PageQuery {
    int page = 0;
    std::optional<QString> selectedGroup;
    QString search;
    // Search text that SearchPolicy does not find meaningful stays in `search` but is not sent:
    // the request then runs as one without a search.
    bool hasSearch = false;
    ChannelSortOption sort = ChannelSortOption::original;
    bool showHidden = false;
    QSet<QString> hiddenCategories;
    bool smartGrouping = false;
    std::optional<QStringList> orderedGroups;
    // The raw groups behind a merged selection. Left unset when the selection stands only for
    // itself.
    std::optional<QStringList> groupsIn;
    qint64 profileId = 0;
    // Set only while groupsIn is unset, so a request names either one group or a list, not both.
    std::optional<QString> effectiveGroup;
    // Unset when no hidden category concerns this selection.
    std::optional<QSet<QString>> excludeGroups;

    // Pages count from 0: with 50 rows a page, page 2 would start at row 100.
    int offset() const { return page * kPageSize; }

    AggregatedLiveRequest pageRequest() const
    {
        AggregatedLiveRequest request;
        request.limit = kPageSize;
        request.mergeChannelVersions = smartGrouping;
        request.offset = offset();
        request.profileId = profileId;
        request.group = effectiveGroup.value_or(QString());
        request.groupsIn = groupsIn.value_or(QStringList());
        request.search = hasSearch ? search : QString();
        request.sort = sort;
        request.excludeGroups = excludeGroups.value_or(QSet<QString>());
        request.orderedGroups = orderedGroups;
        request.applyHiddenChannelFilter = true;
        request.showHiddenChannels = showHidden;
        return request;
    }

    // Carries no search, limit, offset or order. It is used only for fetches without a search, so
    // a new use with one would count too many rows.
    AggregatedLiveRequest countRequest() const
    {
        AggregatedLiveRequest request;
        request.mergeChannelVersions = smartGrouping;
        request.profileId = profileId;
        request.group = effectiveGroup.value_or(QString());
        request.groupsIn = groupsIn.value_or(QStringList());
        request.excludeGroups = excludeGroups.value_or(QSet<QString>());
        request.applyHiddenChannelFilter = true;
        request.showHiddenChannels = showHidden;
        return request;
    }

    // Identifies one category load by what it would fetch. Profile 3 with group "News" and nothing
    // else gives "3::News::::::", the empty parts keeping their places. The page is left out
    // because only loads for page 0 are looked up or stored under this key.
    QString categoryLoadKey() const
    {
        return QStringList{QString::number(profileId), effectiveGroup.value_or(QString()), formatGroupsForLog(groupsIn),
                           hasSearch ? search : QString(), joinedSorted(excludeGroups.value_or(QSet<QString>()))}
            .join(QLatin1String("::"));
    }
};

// A category load that outlived its budget, shared by the request that started it and its watcher.
struct LiveTvChannelsNotifier::CategoryLoad {
    SharedTask<bool> task;
};

LiveTvChannelsNotifier::LiveTvChannelsNotifier(LiveTvCatalog &catalog, ProviderContainer &container, QObject *parent)
    : PaginatedNotifier<AggregatedChannel>(parent)
    , m_catalog(catalog)
    , m_container(container)
{
}

LiveTvChannelsNotifier::~LiveTvChannelsNotifier()
{
    dispose();
}

void LiveTvChannelsNotifier::onFilterChanged(bool keepCurrentItems)
{
    if (!m_disposed)
        refresh(keepCurrentItems);
}

void LiveTvChannelsNotifier::onPresentationMetadataChanged()
{
    // While the first page loads and no row is shown there is nothing on screen to update, so the
    // running request is left alone.
    if (state().isLoading && state().page == 0 && state().items.isEmpty()) {
        PerfTrace::event(kArea, QStringLiteral("filterChange"), QStringLiteral("SKIP_PRESENTATION_REFRESH_DURING_INITIAL_LOAD"));
        return;
    }
    onFilterChanged();
}

void LiveTvChannelsNotifier::dispose()
{
    // Warmups and the load watcher test this flag after their waits, which lets dispose() stop
    // their effects while the object still exists. The guarded pointers cover the time after its
    // destruction.
    m_disposed = true;
    m_warmupKeysInFlight.clear();
    m_deferredCategoryLoadKeys.clear();
}

// Names what the user is looking at, so that late work can tell whether it still matters. Profile
// 3, no group and search " one " give "3::::one". Sort order and the show-hidden setting are not
// part of it, so changing them does not make running work stale.
QString LiveTvChannelsNotifier::categorySelectionKey(const QString &search, qint64 profileId, const std::optional<QString> &selectedGroup)
{
    return QStringList{QString::number(profileId), selectedGroup.value_or(QString()), TextSpaces::trimmed(search)}.join(QLatin1String("::"));
}

QString LiveTvChannelsNotifier::currentCategorySelectionKey() const
{
    const qint64 profileId = m_container.read(activeProfileIdIntProvider)->value().toLongLong();
    return categorySelectionKey(m_container.read(liveTvSearchQueryProvider)->value().toString(), profileId, selectedLiveTvGroup(m_container));
}

// Narrows the hidden categories to those that concern the selection. With A and B hidden, no
// selection gives {A, B}, group A gives {A}, group C gives nothing, and members A and C give {A}.
// A returned set is never empty: nothing to exclude is always nullopt.
std::optional<QSet<QString>> LiveTvChannelsNotifier::effectiveExcludeGroups(const std::optional<QString> &group,
                                                                             const std::optional<QStringList> &groupsIn,
                                                                             const QSet<QString> &hiddenCategories)
{
    if (hiddenCategories.isEmpty())
        return std::nullopt;
    QStringList members;
    for (const QString &member : groupsIn.value_or(QStringList())) {
        const QString trimmed = TextSpaces::trimmed(member);
        if (!trimmed.isEmpty())
            members << trimmed;
    }
    // Blank members were dropped above, so a list of blanks only falls back to the single group.
    if (members.isEmpty()) {
        const QString g = TextSpaces::trimmed(group.value_or(QString()));
        if (g.isEmpty())
            return hiddenCategories;
        if (hiddenCategories.contains(g))
            return QSet<QString>{g};
        return std::nullopt;
    }
    QSet<QString> hiddenMembers;
    for (const QString &member : members) {
        if (hiddenCategories.contains(member))
            hiddenMembers.insert(member);
    }
    if (hiddenMembers.isEmpty())
        return std::nullopt;
    return hiddenMembers;
}

QCoro::Task<PaginationResult<AggregatedChannel>> LiveTvChannelsNotifier::fetchPage(int page, int)
{
    const QPointer<PaginatedNotifierBase> alive(this);
    const auto stillHere = [&alive] {
        if (!alive)
            throw NotifierGone{};
    };
    // Only labels trace entries. Whether a result is still wanted is decided by selection keys,
    // not by this number.
    const int fetchId = ++m_fetchSequence;
    PageQuery query;
    query.page = page;
    query.selectedGroup = selectedLiveTvGroup(m_container);
    query.search = TextSpaces::trimmed(m_container.read(liveTvSearchQueryProvider)->value().toString());
    query.hasSearch = SearchPolicy::isMeaningful(query.search);
    query.sort = liveTvSort(m_container);
    query.showHidden = m_container.read(showHiddenLiveTvChannelsProvider)->value().toBool();

    // Stays empty until the filters are known, so a failure before that is logged without a span
    // to close.
    std::optional<PerfSpan> span;
    try {
        // The favourites and history views list their own rows: they have no page of the catalogue.
        if (query.selectedGroup == kLiveTvFavoritesGroup || query.selectedGroup == kLiveTvHistoryGroup)
            co_return PaginationResult<AggregatedChannel>{{}, false, 0};

        query.hiddenCategories = co_await readLoadedHiddenLiveTvCategories(m_container);
        stillHere();
        std::optional<MergedCategories> merged;
        if (LiveTvMergedCategories *holder = m_container.read(liveTvMergedCategoriesProvider)) {
            merged = holder->value();
            // Only the view without a selected group waits for the merged groups, as it needs
            // their order. A selected group whose merge is not ready goes on as a plain group.
            if (!merged && !query.selectedGroup) {
                const SharedTask<MergedCategories> pending = holder->current();
                try {
                    merged = co_await pending;
                } catch (...) {
                    // A failed merge does not fail the page: the channels are then requested
                    // without a group order.
                    merged.reset();
                }
                stillHere();
                // Computing the groups may select the first one: the request of that selection replaces
                // this one, which must not load every category of the "All" view meanwhile.
                if (selectedLiveTvGroup(m_container) != query.selectedGroup)
                    co_return PaginationResult<AggregatedChannel>{};
            }
        }
        query.smartGrouping = m_container.read(smartGroupingEnabledProvider)->value().toBool();
        if (!query.selectedGroup && merged)
            query.orderedGroups = merged->orderedRawGroups();
        if (query.selectedGroup && merged) {
            const QStringList members = merged->queryGroupsFor(*query.selectedGroup);
            // A merge that holds only the selection itself adds nothing and stays a single group.
            // "News" with members "News" and "News HD" becomes a list, while "News" with just
            // "News" does not.
            if (!members.isEmpty() && !(members.size() == 1 && members.front() == *query.selectedGroup))
                query.groupsIn = members;
        }
        query.profileId = m_container.read(activeProfileIdIntProvider)->value().toLongLong();
        if (!query.groupsIn)
            query.effectiveGroup = query.selectedGroup;
        query.excludeGroups = effectiveExcludeGroups(query.effectiveGroup, query.groupsIn, query.hiddenCategories);
        const QString selectionKey = categorySelectionKey(query.search, query.profileId, query.selectedGroup);

        span = PerfTrace::start(kArea, QStringLiteral("fetchPage"),
                                {{QStringLiteral("fetchId"), fetchId},
                                 {QStringLiteral("page"), page},
                                 {QStringLiteral("pageSize"), kPageSize},
                                 {QStringLiteral("profileId"), query.profileId},
                                 {QStringLiteral("selectedGroup"), query.selectedGroup.value_or(QString())},
                                 {QStringLiteral("effectiveGroup"), query.effectiveGroup.value_or(QString())},
                                 {QStringLiteral("groupsIn"), formatGroupsForLog(query.groupsIn)},
                                 {QStringLiteral("hasSearch"), query.hasSearch},
                                 {QStringLiteral("sort"), channelSortOptionName(query.sort)},
                                 {QStringLiteral("hiddenGroups"), query.excludeGroups ? query.excludeGroups->size() : 0}});

        const AggregatedLiveRequest request = query.pageRequest();
        QList<AggregatedChannel> rows = co_await m_catalog.page(request);
        stillHere();
        span->mark(QStringLiteral("local_page_loaded"), {{QStringLiteral("rows"), rows.size()}});
        bool didLoad = false;
        // Rows already stored are shown as they are; the catalogue is asked to load only when this
        // page came back empty.
        if (rows.isEmpty()) {
            didLoad = co_await ensureXtreamLiveChannelsLoadedForPage(query, selectionKey, fetchId);
            stillHere();
            span->mark(QStringLiteral("ensure_done"), {{QStringLiteral("didLoadNewData"), didLoad}});
            if (didLoad) {
                // The same request is used again, so this read can differ from the first only
                // through what has been stored since.
                rows = co_await m_catalog.page(request);
                stillHere();
                span->mark(QStringLiteral("local_page_reloaded"), {{QStringLiteral("rows"), rows.size()}});
            }
        } else {
            span->mark(QStringLiteral("ensure_skipped_local_rows"), {{QStringLiteral("rows"), rows.size()}});
        }

        schedulePresentationWarmup(query, didLoad);

        PaginationResult<AggregatedChannel> result;
        if (query.hasSearch) {
            // No total is counted for a search. A full page is taken to mean more, so matches that
            // end exactly at a page boundary still lead to one further request.
            result.hasMore = rows.size() == kPageSize;
        } else if (rows.size() == kPageSize) {
            result.hasMore = true;
            span->mark(QStringLiteral("count_skipped_full_page"), {{QStringLiteral("rows"), rows.size()}});
        } else {
            const AggregatedLiveRequest countRequest = query.countRequest();
            const qint64 total = co_await m_catalog.count(countRequest);
            stillHere();
            result.totalCount = static_cast<int>(total);
            // With 50 rows a page, page 1 covers rows 50 to 99: a total of 120 means more, a total
            // of 100 does not.
            result.hasMore = query.offset() + kPageSize < total;
            span->mark(QStringLiteral("count_done"), {{QStringLiteral("totalCount"), total}, {QStringLiteral("hasMore"), result.hasMore}});
        }
        result.items = std::move(rows);
        span->end({{QStringLiteral("items"), result.items.size()},
                   {QStringLiteral("totalCount"), result.totalCount ? QVariant(*result.totalCount) : QVariant()},
                   {QStringLiteral("hasMore"), result.hasMore}});
        co_return result;
    } catch (const NotifierGone &) {
        // Caught ahead of the general handler, so a notifier that went during a wait is not logged
        // as an error. No member may be touched here.
        co_return PaginationResult<AggregatedChannel>{};
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (span)
            span->fail(failure);
        ErrorHandler::log(failure, QStringLiteral("LiveTV fetchPage"));
        // The error is thrown on in the form ErrorHandler gives it, so a failed page does not pass
        // for an empty one.
        ErrorHandler::handle(failure)->raise();
    }
    co_return PaginationResult<AggregatedChannel>{};
}

// Has the catalogue load the channels a page needs and tells whether new data came. Bounded
// requests wait up to kCategoryLoadBudget and others until the load ends. So false means either
// that nothing new came or that the load still runs, in which case the watcher refreshes the list
// later.
QCoro::Task<bool> LiveTvChannelsNotifier::ensureXtreamLiveChannelsLoadedForPage(const PageQuery &query, QString selectionKey, int fetchId)
{
    // Only the first page of a chosen category, without a search, may give up waiting. Searches,
    // later pages and the view of all groups need the finished load, since no watcher takes over
    // for them.
    const bool bounded = query.page == 0 && !query.hasSearch && (!isBlank(query.selectedGroup) || hasNonBlankGroup(query.groupsIn));
    const QString loadKey = query.categoryLoadKey();
    const PerfMeta where{{QStringLiteral("fetchId"), fetchId},
                         {QStringLiteral("profileId"), query.profileId},
                         {QStringLiteral("group"), query.effectiveGroup.value_or(QString())},
                         {QStringLiteral("groupsIn"), formatGroupsForLog(query.groupsIn)}};
    // An equal load is already running under a watcher. A second one would repeat its work, and
    // the page can stay empty until that watcher refreshes it.
    if (bounded && m_deferredCategoryLoadKeys.contains(loadKey)) {
        PerfTrace::event(kArea, QStringLiteral("ensureXtream"), QStringLiteral("SKIP_DEFERRED_IN_FLIGHT"), where);
        co_return false;
    }
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("ensureXtream"),
                                     {{QStringLiteral("fetchId"), fetchId},
                                      {QStringLiteral("profileId"), query.profileId},
                                      {QStringLiteral("offset"), query.offset()},
                                      {QStringLiteral("limit"), kPageSize},
                                      {QStringLiteral("page"), query.page},
                                      {QStringLiteral("group"), query.effectiveGroup.value_or(QString())},
                                      {QStringLiteral("selectedGroup"), query.selectedGroup.value_or(QString())},
                                      {QStringLiteral("groupsIn"), formatGroupsForLog(query.groupsIn)},
                                      {QStringLiteral("search"), query.hasSearch ? query.search : QString()},
                                      {QStringLiteral("bounded"), bounded}});
    XtreamLivePageLoader::PageNeed need;
    need.hiddenGroups = query.excludeGroups;
    need.group = query.effectiveGroup;
    need.groupsIn = query.groupsIn;
    need.offset = query.offset();
    need.profileId = query.profileId;
    if (query.hasSearch)
        need.search = query.search;
    auto load = std::make_shared<CategoryLoad>();
    // Shared because it can be awaited twice: here up to the budget, and again by the watcher if
    // the budget runs out. Giving up the first wait does not stop the load.
    load->task = SharedTask<bool>::start(m_catalog.ensureXtreamLiveChannelsLoaded(need));

    if (!bounded) {
        try {
            const bool didLoad = co_await load->task;
            span.end({{QStringLiteral("didLoadNewData"), didLoad}});
            co_return didLoad;
        } catch (...) {
            span.fail(std::current_exception());
            throw;
        }
    }

    const QPointer<PaginatedNotifierBase> alive(this);
    Clock &clock = m_container.clock();
    // Empty means the budget ran out; a value, even false, means the load ended in time.
    std::optional<bool> inBudget;
    try {
        inBudget = co_await waitAtMost(load->task, clock, kCategoryLoadBudget);
    } catch (...) {
        span.fail(std::current_exception());
        throw;
    }
    if (inBudget) {
        span.end({{QStringLiteral("didLoadNewData"), *inBudget}, {QStringLiteral("mode"), QStringLiteral("foreground")}});
        co_return *inBudget;
    }
    span.end({{QStringLiteral("deferred"), true}, {QStringLiteral("budgetMs"), static_cast<int>(kCategoryLoadBudget.count())}});
    // The wait may have outlasted the notifier. Up to here only locals were used, but attaching
    // the watcher changes members.
    if (alive)
        attachDeferredCategoryLoad(selectionKey, fetchId, load, loadKey);
    co_return false;
}

namespace {

// Takes its arguments by value, so they live in the coroutine while the load runs. `onDone` holds
// a bare pointer to the notifier and must run only after the check below. It receives a result or
// a failure, never both.
QCoro::Task<> watchDeferredLoad(QPointer<LiveTvChannelsNotifier> notifier, SharedTask<bool> task,
                                std::function<void(std::optional<bool> didLoad, std::exception_ptr failure)> onDone)
{
    std::optional<bool> didLoad;
    std::exception_ptr failure;
    try {
        didLoad = co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    if (notifier)
        onDone(didLoad, failure);
}

} // namespace

void LiveTvChannelsNotifier::attachDeferredCategoryLoad(QString selectionKey, int fetchId, std::shared_ptr<CategoryLoad> load, QString loadKey)
{
    // Two requests can start equal loads before either reaches its budget, as the key is stored
    // only here. The first to arrive gets the watcher and the second adds none, so one key leads
    // to one refresh.
    if (m_deferredCategoryLoadKeys.contains(loadKey))
        return;
    // Stored before the watcher starts: the load may already have ended, and the callback then
    // removes the key at once. In the other order the key would stay behind and block later loads.
    m_deferredCategoryLoadKeys.insert(loadKey);
    std::function<void(std::optional<bool>, std::exception_ptr)> onDone = [this, selectionKey, fetchId, loadKey](std::optional<bool> didLoad,
                                                                                                                  std::exception_ptr failure) {
        // Removed before any early return, so that a failed load can be tried again by a later
        // request.
        m_deferredCategoryLoadKeys.remove(loadKey);
        if (m_disposed)
            return;
        if (failure) {
            ErrorHandler::log(failure, QStringLiteral("LiveTV deferred Xtream category load"));
            return;
        }
        const bool stillCurrent = currentCategorySelectionKey() == selectionKey;
        PerfTrace::event(kArea, QStringLiteral("ensureXtream"), QStringLiteral("DEFERRED_DONE"),
                         {{QStringLiteral("fetchId"), fetchId}, {QStringLiteral("didLoadNewData"), *didLoad}, {QStringLiteral("stillCurrent"), stillCurrent}});
        // The load may end after the user moved on. A load for "News" that ends while "Sport" is
        // selected must not restart the "Sport" list.
        if (*didLoad && stillCurrent)
            refresh(false);
    };
    watchDeferredLoad(QPointer<LiveTvChannelsNotifier>(this), load->task, onDone);
}

// Starts the background work that follows a page without waiting for it, so the rows are not held
// up. Later pages and searches start none.
void LiveTvChannelsNotifier::schedulePresentationWarmup(const PageQuery &query, bool didLoad)
{
    if (m_disposed)
        return;
    const QString currentKey = currentCategorySelectionKey();
    if (query.page == 0 && !query.hasSearch) {
        std::optional<QSet<QString>> hidden;
        if (!query.hiddenCategories.isEmpty())
            hidden = query.hiddenCategories;
        runReplayWarmup(currentKey, hidden, query.profileId);
    }
    bool allowed = false;
    if (query.page == 0 && !query.hasSearch) {
        const bool boundedSelection = !isBlank(query.selectedGroup) || hasNonBlankGroup(query.groupsIn);
        // The view of all groups warms its data at each first page. A chosen category does so only
        // when this request brought new channels, not when its rows were already stored.
        allowed = boundedSelection ? didLoad : true;
    }
    if (allowed)
        runPresentationWarmup(currentKey, query.excludeGroups, didLoad, query.groupsIn, query.profileId, query.selectedGroup);
}

// Has the catalogue warm the presentation data and refreshes the list if something changed. The
// selection is compared during the work, through the callback, and once more at its end.
QCoro::Task<> LiveTvChannelsNotifier::runPresentationWarmup(QString selectionKey, std::optional<QSet<QString>> excludeGroups, bool didLoad,
                                                             std::optional<QStringList> groupsIn, qint64 profileId,
                                                             std::optional<QString> selectedGroup)
{
    QSet<QString> members;
    for (const QString &member : groupsIn.value_or(QStringList())) {
        const QString trimmed = TextSpaces::trimmed(member);
        if (!trimmed.isEmpty())
            members.insert(trimmed);
    }
    // The last part separates a reload from a mere check, so a check in flight does not hold back
    // the reload that new channels need. Members are trimmed, made unique and sorted, so their
    // order does not matter.
    const QString key = QStringList{QString::number(profileId), selectedGroup.value_or(QString()), joinedSorted(members),
                                    joinedSorted(excludeGroups.value_or(QSet<QString>())), QStringLiteral("epg"),
                                    didLoad ? QStringLiteral("reload") : QStringLiteral("ensure")}
                            .join(QLatin1String("::"));
    if (m_warmupKeysInFlight.contains(key))
        co_return;
    m_warmupKeysInFlight.insert(key);
    const QPointer<LiveTvChannelsNotifier> alive(this);
    // Captures the guarded pointer and a copy of the key, so the catalogue can call it even after
    // the notifier is gone and then gets false.
    const LiveTvCatalog::IsCurrent isCurrent = [alive, selectionKey] {
        return alive && !alive->m_disposed && alive->currentCategorySelectionKey() == selectionKey;
    };
    bool didUpdate = false;
    try {
        didUpdate = co_await m_catalog.warmXtreamLivePresentationData(excludeGroups, didLoad, profileId, isCurrent);
    } catch (...) {
        if (!alive)
            co_return;
        // The key is removed on failure as well as on success; left in the set, it would block
        // equal warmups for as long as the notifier is in use.
        m_warmupKeysInFlight.remove(key);
        if (!m_disposed)
            ErrorHandler::log(std::current_exception(), QStringLiteral("LiveTV warmXtreamLivePresentationData"));
        co_return;
    }
    if (!alive)
        co_return;
    m_warmupKeysInFlight.remove(key);
    if (m_disposed)
        co_return;
    if (currentCategorySelectionKey() != selectionKey) {
        PerfTrace::event(kArea, QStringLiteral("presentationWarmup"), QStringLiteral("SKIP_STALE_DONE"),
                         {{QStringLiteral("mode"), QStringLiteral("epg")},
                          {QStringLiteral("didUpdate"), didUpdate},
                          {QStringLiteral("profileId"), profileId},
                          {QStringLiteral("selectedGroup"), selectedGroup.value_or(QString())},
                          {QStringLiteral("groupsIn"), formatGroupsForLog(groupsIn)}});
        co_return;
    }
    if (didUpdate) {
        // Guide listeners are told first, then the list is fetched again. That fetch may schedule
        // this warmup anew, which is why the key was removed earlier and why a run without an
        // update must not refresh.
        bumpEpgRefreshTrigger(m_container);
        onFilterChanged();
    }
}

// Does the same for replay coverage, with its own key, so both warmups can run side by side for
// one selection.
QCoro::Task<> LiveTvChannelsNotifier::runReplayWarmup(QString selectionKey, std::optional<QSet<QString>> hiddenCategories, qint64 profileId)
{
    // Shares the set with the presentation keys, and the suffix keeps the two kinds apart. For
    // profile 3 and group "News" it reads "3::3::News::::replay", as the selection key already
    // starts with the profile.
    const QString key = QString::number(profileId) + QLatin1String("::") + selectionKey + QLatin1String("::replay");
    if (m_warmupKeysInFlight.contains(key))
        co_return;
    m_warmupKeysInFlight.insert(key);
    const QPointer<LiveTvChannelsNotifier> alive(this);
    const LiveTvCatalog::IsCurrent isCurrent = [alive, selectionKey] {
        return alive && !alive->m_disposed && alive->currentCategorySelectionKey() == selectionKey;
    };
    bool changed = false;
    try {
        changed = co_await m_catalog.warmXtreamReplayCoverage(hiddenCategories, profileId, isCurrent);
    } catch (...) {
        if (!alive)
            co_return;
        m_warmupKeysInFlight.remove(key);
        if (!m_disposed)
            ErrorHandler::log(std::current_exception(), QStringLiteral("LiveTV replay coverage warmup"));
        co_return;
    }
    if (!alive)
        co_return;
    m_warmupKeysInFlight.remove(key);
    // Goes through the metadata path, which leaves a first load without rows alone; the
    // presentation warmup refreshes directly instead.
    if (!m_disposed && changed && currentCategorySelectionKey() == selectionKey)
        onPresentationMetadataChanged();
}
