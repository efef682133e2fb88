/*
 * Compares group names after trimming and lower-casing them, so a stored hidden name and an item's
 * group must both pass through the same normalisation before they meet.
 */
#include "features/search/providers/search_hidden_groups.h"

#include "core/utils/text_spaces.h"

namespace SearchHiddenGroups {

QString normalizeGroup(const QString &group)
{
    return TextSpaces::trimmed(group).toLower();
}

QSet<QString> normalizeHiddenGroups(const QSet<QString> &hidden)
{
    QSet<QString> normalized;
    for (const QString &group : hidden) {
        const QString name = normalizeGroup(group);
        // An empty name in the set would hide every item that has no group.
        if (!name.isEmpty())
            normalized.insert(name);
    }
    return normalized;
}

bool sameHiddenGroups(const std::optional<QSet<QString>> &previous, const QSet<QString> &next)
{
    if (!previous)
        return false;
    const QSet<QString> a = normalizeHiddenGroups(*previous);
    const QSet<QString> b = normalizeHiddenGroups(next);
    return a.size() == b.size() && a.contains(b);
}

} // namespace SearchHiddenGroups
