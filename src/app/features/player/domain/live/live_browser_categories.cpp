/*
 * Builds the browser's category list and picks the id to open from such a list, trying exact ids
 * before looser group matches.
 */
#include "features/player/domain/live/live_browser_categories.h"

#include "core/utils/string_cleaner.h"

#include <algorithm>

namespace {

bool hasId(const QList<LivePlayerBrowserCategory> &categories, const QString &id)
{
    return std::any_of(categories.begin(), categories.end(),
                       [&id](const LivePlayerBrowserCategory &category) { return category.id == id; });
}

} // namespace

QList<LivePlayerBrowserCategory> LiveBrowserCategories::build(const QStringList &displayGroups, bool hasFavoriteChannels)
{
    QList<LivePlayerBrowserCategory> categories{{allId(), allId()}};
    if (hasFavoriteChannels)
        categories.append({favoritesId(), favoritesId()});
    for (const QString &group : displayGroups)
        if (!group.trimmed().isEmpty())
            categories.append({group, group});
    return categories;
}

QString LiveBrowserCategories::resolveCategoryId(const QList<LivePlayerBrowserCategory> &categories,
                                                 const QString &channelGroup, const QString &rememberedId)
{
    const QString remembered = rememberedId.trimmed();
    // A remembered id may have left the list, as favorites does when no favourite channel remains;
    // the channel's group is tried next.
    if (!remembered.isEmpty() && hasId(categories, remembered))
        return remembered;
    const QString group = channelGroup.trimmed();
    if (hasId(categories, group))
        return group;
    if (!group.isEmpty()) {
        const QString canonical = StringCleaner::canonicalizeCategoryForMerge(group);
        for (const LivePlayerBrowserCategory &category : categories) {
            // These two ids are fixed keys, not group names, so they stay out of the name
            // comparison.
            if (category.id == allId() || category.id == favoritesId())
                continue;
            // Both sides are brought to the same form, and the first match in list order wins. The
            // id is returned as listed, not as the channel spells it.
            if (StringCleaner::canonicalizeCategoryForMerge(category.id) == canonical)
                return category.id;
        }
    }
    // An empty list has to be caught here, since constFirst below needs at least one entry.
    if (categories.isEmpty() || hasId(categories, allId()))
        return allId();
    return categories.constFirst().id;
}
