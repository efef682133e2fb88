/*
 * Turns a portal's categories into lookup lists and keeps one list per source. Concurrent fetches
 * share one download, and its result replaces the stored list only after conversion.
 */
#include "features/playlist/data/xtream/xtream_category_cache.h"

#include "core/utils/string_cleaner.h"

XtreamCategoryList XtreamCategoryList::from(const QList<XtreamCategory> &categories)
{
    XtreamCategoryList list;
    for (const XtreamCategory &category : categories) {
        const QString trimmed = StringCleaner::fixEncoding(category.categoryName).trimmed();
        const QString name = trimmed.isEmpty() ? QStringLiteral("Uncategorized") : trimmed;
        list.names.insert(category.categoryId, name);
        // If ids 4 and 9 are both named "News", `names` keeps both while this map answers 4.
        if (!list.idsByName.contains(name))
            list.idsByName.insert(name, category.categoryId);
        list.order.append(category.categoryId);
    }
    return list;
}

// An id the portal repeats stands twice in `order`; `seen` lets only its first place through.
QList<qint64> XtreamCategoryList::visible(const QSet<QString> &hidden) const
{
    QList<qint64> ids;
    QSet<qint64> seen;
    for (const qint64 id : order) {
        const QString name = names.value(id);
        if (name.isEmpty() || hidden.contains(name) || seen.contains(id))
            continue;
        seen.insert(id);
        ids.append(id);
    }
    return ids;
}

const XtreamCategoryList *XtreamCategoryCache::find(qint64 playlistId) const
{
    const auto it = m_lists.constFind(playlistId);
    return it == m_lists.cend() ? nullptr : &*it;
}

QCoro::Task<bool> XtreamCategoryCache::fetch(qint64 playlistId, Fetch fetch)
{
    // Must be asked before run(), which registers a download of its own when none is running.
    const bool joined = m_inFlight.contains(playlistId);
    const SharedTask<> running = m_inFlight.run(playlistId, [&] { return download(playlistId, fetch); });
    co_await running;
    co_return joined;
}

QCoro::Task<> XtreamCategoryCache::download(qint64 playlistId, Fetch fetch)
{
    const QList<XtreamCategory> categories = co_await fetch();
    m_lists.insert(playlistId, XtreamCategoryList::from(categories));
}

void XtreamCategoryCache::forget(qint64 playlistId)
{
    m_lists.remove(playlistId);
    // Dropped too, so a later fetch does not join a download begun before the forget.
    m_inFlight.forget(playlistId);
}
