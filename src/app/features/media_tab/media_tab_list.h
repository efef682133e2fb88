#pragma once

// The paged list of an on-demand tab and what reloads it. A page reads the selected category, the
// search text, the sort, the hidden categories and the category list from the tab's holders; "My list"
// and "Watched" have lists of their own (the favourite and watched pages): selected, the list is empty.
// The list reloads on every change of the category, sort, hidden categories, sensitive-content lock,
// category order and profile, and on a change of the search text 300 ms after it. A change of the
// sources' rows reads the loaded pages again in place, so the focus keeps its card. While its categories
// load in the background, an empty list of all the tab's titles without search refreshes as they arrive.
#include "core/di/service_locator.h"
#include "core/providers/paginated_notifier.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "features/media_tab/progressive_refresh_throttle.h"
#include "features/playlist/data/queries/title_catalog_queries.h"

#include <QSet>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class PlaylistRepository;
struct MediaTabKind;

namespace MediaTabTimes {
inline constexpr std::chrono::seconds kGroupsKeptFor{900};
inline constexpr std::chrono::milliseconds kSearchDebounce{300};
inline constexpr std::chrono::seconds kGroupsWait{5};
} // namespace MediaTabTimes

// A page's request as the tab's holders stand; none while "My list" or "Watched" is selected.
struct MediaTabPageRequest {
    TitleListRequest request;
    // The hidden categories and, while sensitive content is locked, the sensitive ones.
    QSet<QString> hidden;
    bool sensitiveLocked = false;
    // The category list that ordered the request; none while it is not computed yet.
    std::optional<QStringList> groups;
};

// The search text as a page searches by: trimmed, empty unless it is long enough to search.
QString mediaTabSearch(ProviderContainer &container, const MediaTabKind &kind);
// No category is selected and no search is typed.
bool browsesAllTitles(ProviderContainer &container, const MediaTabKind &kind);
// The request from the category list as it stands, without waiting for it unless sensitive content is
// locked (its categories are known by the list).
QCoro::Task<std::optional<MediaTabPageRequest>> mediaTabPageFilters(ProviderContainer &container, const MediaTabKind &kind, int pageIndex);
// A request read before the category list was computed waits for it (at most kGroupsWait) and is ordered
// by it; true when it had to wait.
QCoro::Task<bool> completeWithMediaTabGroups(ProviderContainer &container, const MediaTabKind &kind, MediaTabPageRequest &page);
QCoro::Task<std::optional<MediaTabPageRequest>> mediaTabPageRequest(ProviderContainer &container, const MediaTabKind &kind, int pageIndex);

template <typename Item> class MediaTabList : public PaginatedNotifier<Item> {
public:
    MediaTabList(PlaylistRepository *playlists, ProviderContainer &container, const MediaTabKind &kind, QObject *parent = nullptr)
        : PaginatedNotifier<Item>(parent)
        , m_playlists(playlists)
        , m_container(container)
        , m_kind(kind)
        , m_progressiveRefresh(container.clock(), [this] { return refreshWhileEmpty(); })
    {
    }

    const QList<Item> &items() const { return this->state().items; }

    // Many requests in one turn of the event loop give one reload, from the first page when any of them
    // asked for it; the shown items stay meanwhile.
    void onFilterChanged() { scheduleReload(Reload::fromStart); }
    void onRowsChanged() { scheduleReload(Reload::inPlace); }
    void dispose() { m_disposed = true; }

    // A category finished loading in the background.
    void onProgressiveCategoryLoaded()
    {
        if (showsNothingOfAllTitles())
            m_progressiveRefresh.request();
    }

protected:
    PlaylistRepository *m_playlists;
    ProviderContainer &m_container;

private:
    enum class Reload { inPlace, fromStart };

    void scheduleReload(Reload reload)
    {
        if (m_disposed)
            return;
        const bool scheduled = m_scheduledReload.has_value();
        m_scheduledReload = std::max(m_scheduledReload.value_or(reload), reload);
        if (scheduled)
            return;
        QTimer::singleShot(0, this, [this] {
            const Reload reload = *std::exchange(m_scheduledReload, std::nullopt);
            if (m_disposed)
                return;
            if (reload == Reload::fromStart)
                this->refresh();
            else
                this->reloadInPlace();
        });
    }
    bool showsNothingOfAllTitles() { return !m_disposed && items().isEmpty() && browsesAllTitles(m_container, m_kind); }
    // False while a load runs, which may have read the store before the category arrived.
    bool refreshWhileEmpty()
    {
        if (!showsNothingOfAllTitles())
            return true;
        if (this->isLoading())
            return false;
        this->refresh();
        return true;
    }

    const MediaTabKind &m_kind;
    ProgressiveRefreshThrottle m_progressiveRefresh;
    std::optional<Reload> m_scheduledReload;
    bool m_disposed = false;
};

// Reloads a tab's list on the changes named above until the provider disposes of it: `reload` from the
// first page, `reloadInPlace` the pages loaded.
void followMediaTabFilters(ProviderRef &ref, const MediaTabKind &kind, std::function<void()> reload, std::function<void()> reloadInPlace,
                           std::function<void()> dispose);

// The body of a tab list's provider: the list, following its filters, its first page asked for.
template <typename List> std::unique_ptr<List> makeMediaTabList(ProviderRef &ref, const MediaTabKind &kind)
{
    auto list = std::make_unique<List>(serviceLocator().tryGet<PlaylistRepository>(), ref.container(), kind);
    List *raw = list.get();
    followMediaTabFilters(ref, kind, [raw] { raw->onFilterChanged(); }, [raw] { raw->onRowsChanged(); }, [raw] { raw->dispose(); });
    list->loadMore();
    return list;
}
