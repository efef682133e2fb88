/*
 * Queues a load of the next page when hiding watched titles leaves a tab with nothing to show.
 */
#include "features/media_tab/watched_filter_paging.h"

#include "core/providers/paginated_notifier.h"

#include <QPointer>

bool loadPastWatchedPage(QObject *context, PaginatedNotifierBase *list, bool hidesWatched, bool shownEmpty)
{
    if (!list || !hidesWatched || !shownEmpty || !list->hasItems() || !list->hasMore() || list->isLoading() || !list->error().isEmpty())
        return false;
    // Later, not inside the state change that brought the page.
    QMetaObject::invokeMethod(context, [list = QPointer<PaginatedNotifierBase>(list)] {
        // The list may be gone, finished or already loading by the time this runs, so it is
        // checked again.
        if (list && list->hasMore() && !list->isLoading())
            list->loadMore();
    }, Qt::QueuedConnection);
    return true;
}
