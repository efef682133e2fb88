/*
 * Turns the holders of a tab into page requests, and their changes into reloads. For reloads,
 * followMediaTabFilters() sets a watch on each holder, and most reactions compare the new value
 * with the one kept in Reactions, so that a repeated signal does nothing. For requests,
 * mediaTabPageFilters() reads the holders and orders the request by the category list as it
 * stands; completeWithMediaTabGroups() waits for that list if it was not there and orders the
 * request again.
 */
#include "features/media_tab/media_tab_list.h"

#include "core/models/channel_sort_option.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "core/search/search_policy.h"
#include "core/sync/one_shot.h"
#include "core/utils/text_spaces.h"
#include "domain/movies/movie_category_rules.h"
#include "features/categories/providers/category_orders_providers.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/media_tab/media_tab_groups.h"
#include "features/media_tab/media_tab_kind.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/playlist/providers/playlist_rows_follower.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"

namespace {

qint64 activeProfileId(ProviderContainer &container)
{
    return container.read(activeProfileIdIntProvider)->value().toLongLong();
}

template <typename Holder, typename Signal>
std::shared_ptr<void> watch(ProviderContainer &container, const Provider<Holder> &provider, Signal signal, std::function<void()> onChange)
{
    return std::make_shared<ProviderWatch<Holder>>(container, provider, signal, std::move(onChange));
}

// What the list's reactions remember of the holders they follow, to tell a real change from a repeat.
struct Reactions {
    // The callbacks held through these watches use a plain pointer to this struct, so the watches
    // have to go no later than the struct does.
    std::vector<std::shared_ptr<void>> watches;
    // Replaced at each new searchable text, so that only the last one typed leads to a reload.
    std::unique_ptr<ClockTimer> searchDebounce;
    std::optional<QString> group;
    QString search;
    int sort = 0;
    // Optional, so that a set not read yet differs from an empty one.
    std::optional<QSet<QString>> hidden;
    // Not filled by follow() itself: none here is how the first order to arrive is told from a
    // later change.
    std::optional<CategoryOrderMap> orders;
    qint64 profileId = 0;
    bool sensitiveLocked = false;
};

// The callbacks keep pointers to the container, the kind and `r`, so all three must outlive the
// watches; the two reload functions are copied into the callbacks that use them.
void follow(ProviderContainer &container, const MediaTabKind &kind, const std::function<void()> &reload,
            const std::function<void()> &reloadInPlace, Reactions *r)
{
    ProviderContainer *c = &container;
    const MediaTabKind *k = &kind;
    // Starting values, read ahead of the watches so that a signal that brings the same value
    // compares equal and reloads nothing.
    r->group = selectedMediaTabGroup(container, kind);
    r->search = container.read(kind.searchQuery)->value().toString();
    r->sort = container.read(kind.sort)->value().toInt();
    r->profileId = activeProfileId(container);

    r->watches.push_back(watch(container, kind.selectedGroup, &ValueHolder::valueChanged, [r, c, k, reload] {
        const std::optional<QString> next = selectedMediaTabGroup(*c, *k);
        // The exchange stores the new value before the reload is asked for, so a signal raised
        // again from within it already compares equal.
        if (std::exchange(r->group, next) != next)
            reload();
    }));
    r->watches.push_back(watch(container, kind.searchQuery, &ValueHolder::valueChanged, [r, c, k, reload] {
        const QString previous = TextSpaces::trimmed(r->search);
        r->search = c->read(k->searchQuery)->value().toString();
        const QString next = TextSpaces::trimmed(r->search);
        // Compared as a page would search: " dune" and "dune " trim to the same text, and two
        // texts too short to search both mean no search. The raw text is remembered even when
        // nothing reloads.
        if (previous == next || (!SearchPolicy::isMeaningful(previous) && !SearchPolicy::isMeaningful(next)))
            return;
        // Lets go of the earlier wait before choosing. Two searchable texts typed 100 ms apart
        // give one reload, 400 ms after the first; a text that is no longer searchable reloads at
        // once.
        r->searchDebounce.reset();
        if (SearchPolicy::isMeaningful(next))
            r->searchDebounce = c->clock().startTimer(MediaTabTimes::kSearchDebounce, reload);
        else
            reload();
    }));
    r->watches.push_back(watch(container, kind.sort, &ValueHolder::valueChanged, [r, c, k, reload] {
        const int next = c->read(k->sort)->value().toInt();
        if (std::exchange(r->sort, next) != next)
            reload();
    }));
    r->watches.push_back(watch(container, kind.hiddenCategories, &ActiveHiddenCategories::changed, [r, c, k, reload] {
        const QSet<QString> next = c->read(k->hiddenCategories)->state();
        if (MovieCategoryRules::sameHiddenGroups(std::exchange(r->hidden, next), next))
            return;
        // The selection is let go before the reload, so that no page is requested for a hidden
        // category. The selection's own watch may ask for a reload as well; MediaTabList joins
        // requests of one event loop turn into one.
        if (MovieCategoryRules::isGroupHidden(selectedMediaTabGroup(*c, *k), next))
            setSelectedMediaTabGroup(*c, *k, std::nullopt);
        reload();
    }));
    r->hidden = container.read(kind.hiddenCategories)->state();
    r->sensitiveLocked = sensitiveContentLocked(container);
    r->watches.push_back(watch(container, currentProfileTvSensitiveContentLockedProvider, &ValueHolder::valueChanged, [r, c, k, reload] {
        const bool next = sensitiveContentLocked(*c);
        if (std::exchange(r->sensitiveLocked, next) == next)
            return;
        const std::optional<QString> selected = selectedMediaTabGroup(*c, *k);
        // Only the turn to locked drops a sensitive category; unlocking keeps the selection. Both
        // reload, because the categories left out of the request differ.
        if (next && selected && isSensitiveCategoryName(*selected))
            setSelectedMediaTabGroup(*c, *k, std::nullopt);
        reload();
    }));
    // The first saved order to arrive reloads nothing; a later change does.
    r->watches.push_back(std::make_shared<ProviderWatch<CategoryOrdersView>>(
        container, activeCategoryOrdersProvider, kind.contentType, &CategoryOrdersView::changed, [r, c, k, reload] {
            const CategoryOrderMap next = c->read(activeCategoryOrdersProvider, k->contentType)->orders();
            const std::optional<CategoryOrderMap> previous = std::exchange(r->orders, next);
            if (previous && *previous != next)
                reload();
        }));
    // Pages read the category list for their order: it stays while the list does.
    r->watches.push_back(watch(container, kind.groups, &MediaTabGroups::changed, [] {}));
    r->watches.push_back(watch(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, [r, c, reload] {
        const qint64 next = activeProfileId(*c);
        if (std::exchange(r->profileId, next) != next)
            reload();
    }));
    r->watches.push_back(std::make_shared<PlaylistRowsFollower>(container.clock(), reloadInPlace));
}

} // namespace

void followMediaTabFilters(ProviderRef &ref, const MediaTabKind &kind, std::function<void()> reload, std::function<void()> reloadInPlace,
                           std::function<void()> dispose)
{
    // Once this function returns, the dispose callback is the owner of the reactions, which keeps
    // the plain pointer given to follow() valid until the provider is disposed of.
    auto reactions = std::make_shared<Reactions>();
    follow(ref.container(), kind, reload, reloadInPlace, reactions.get());
    ref.onDispose([reactions, dispose = std::move(dispose)] {
        // The timer and the watches go first, so that none of them asks for a reload once the list
        // is told to stop.
        reactions->searchDebounce.reset();
        reactions->watches.clear();
        dispose();
    });
}

// Uses the same trimming and the same test as the search watch, so a change of text that reloads
// nothing is one that leaves this result as it was.
QString mediaTabSearch(ProviderContainer &container, const MediaTabKind &kind)
{
    const QString typed = TextSpaces::trimmed(container.read(kind.searchQuery)->value().toString());
    return SearchPolicy::isMeaningful(typed) ? typed : QString();
}

// "My list" and "Watched" count as a selection here, while a text too short to search counts as
// none.
bool browsesAllTitles(ProviderContainer &container, const MediaTabKind &kind)
{
    return !selectedMediaTabGroup(container, kind) && mediaTabSearch(container, kind).isEmpty();
}
namespace {

// May run twice on one request, first with the list as it stands and again once it has arrived.
// The excluded and ordered groups are computed afresh each time, and the hidden set only grows.
void orderByGroups(MediaTabPageRequest &page)
{
    // The sensitive categories are picked out of the list by name, so a list that is still none
    // adds nothing here.
    page.hidden.unite(lockedSensitiveGroups(page.sensitiveLocked, page.groups.value_or(QStringList())));
    const std::optional<QString> group = page.request.group.isEmpty() ? std::nullopt : std::optional<QString>(page.request.group);
    page.request.excludedGroups = MovieCategoryRules::excludedGroups(page.groups.value_or(QStringList()), page.hidden);
    // An empty group in the request stands for no selection and is turned back into none. The list
    // is passed as an optional, so one not computed yet can be told from an empty one.
    page.request.orderedGroups = MovieCategoryRules::orderedGroups(page.groups, group, page.hidden).value_or(QStringList());
}

} // namespace

QCoro::Task<std::optional<MediaTabPageRequest>> mediaTabPageFilters(ProviderContainer &container, const MediaTabKind &kind, int pageIndex)
{
    const std::optional<QString> group = selectedMediaTabGroup(container, kind);
    if (MovieCategoryRules::isVirtualGroup(group))
        co_return std::nullopt;
    MediaTabPageRequest page;
    TitleListRequest &request = page.request;
    constexpr int kPageSize = PaginatedNotifierBase::kPageSize;
    request.limit = kPageSize;
    // Pages count from 0: page 2 starts after two full pages.
    request.offset = pageIndex * kPageSize;
    request.profileId = activeProfileId(container);
    request.sort = static_cast<ChannelSortOption>(container.read(kind.sort)->value().toInt());
    request.group = group.value_or(QString());
    request.search = mediaTabSearch(container, kind);
    // The filters above are read before this wait, the lock and the category list after it. A
    // filter changed meanwhile does not alter this request; its watch asks for a reload.
    page.hidden = co_await loadedHiddenCategories(container, kind.hiddenCategories);
    page.sensitiveLocked = sensitiveContentLocked(container);
    page.groups = container.read(kind.groups)->value();
    orderByGroups(page);
    // Excluding the sensitive categories takes their names from the list, so a locked profile
    // waits for it here even when the caller asked for the filters only.
    if (page.sensitiveLocked)
        co_await completeWithMediaTabGroups(container, kind, page);
    co_return page;
}

// `page` is changed through a reference across the wait, so the caller must keep it alive until
// the task ends; both callers here await it with a local of their own.
QCoro::Task<bool> completeWithMediaTabGroups(ProviderContainer &container, const MediaTabKind &kind, MediaTabPageRequest &page)
{
    if (page.groups)
        co_return false;
    MediaTabGroups *holder = container.read(kind.groups);
    // The list may have arrived since the request was read; only if not is the running computation
    // waited for. The result is true in both cases, as the request was ordered anew.
    page.groups = holder->value();
    if (!page.groups)
        page.groups = co_await waitAtMost(holder->current(), container.clock(), MediaTabTimes::kGroupsWait);
    orderByGroups(page);
    co_return true;
}

// A virtual group's none passes straight through. If the locked path has already brought the list,
// the second step returns at once.
QCoro::Task<std::optional<MediaTabPageRequest>> mediaTabPageRequest(ProviderContainer &container, const MediaTabKind &kind, int pageIndex)
{
    std::optional<MediaTabPageRequest> page = co_await mediaTabPageFilters(container, kind, pageIndex);
    if (page)
        co_await completeWithMediaTabGroups(container, kind, *page);
    co_return page;
}
