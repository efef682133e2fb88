/*
 * Decides which movie categories are hidden, selected or listed. Hidden names are matched through
 * normalizeGroup on both sides, so " News " and "news" are the same category there. Selection and
 * page order compare exact spellings instead, which is why excludedGroups adds the listed
 * spellings to the hidden names.
 */
#include "domain/movies/movie_category_rules.h"

namespace MovieCategoryRules {

bool isVirtualGroup(const std::optional<QString> &group)
{
    return group && (*group == kMoviesFavoritesGroup || *group == kMoviesWatchedGroup);
}

QString normalizeGroup(const QString &name)
{
    return name.trimmed().toLower();
}

// Blank names are dropped; otherwise one blank entry would hide every movie without a category.
QSet<QString> normalizeHiddenGroups(const QSet<QString> &hidden)
{
    QSet<QString> names;
    for (const QString &name : hidden)
        if (const QString normalized = normalizeGroup(name); !normalized.isEmpty())
            names.insert(normalized);
    return names;
}

bool isGroupHidden(const std::optional<QString> &name, const QSet<QString> &hidden)
{
    if (!name || name->trimmed().isEmpty())
        return false;
    return normalizeHiddenGroups(hidden).contains(normalizeGroup(*name));
}

bool sameHiddenGroups(const std::optional<QSet<QString>> &previous, const QSet<QString> &next)
{
    return previous && normalizeHiddenGroups(*previous) == normalizeHiddenGroups(next);
}

bool shouldClearSelection(const QStringList &groups, const std::optional<QString> &selected)
{
    // The virtual entries are tested first because they do not have to appear in `groups`, and
    // would otherwise be cleared.
    return selected && !isVirtualGroup(selected) && !groups.contains(*selected);
}

QSet<QString> excludedGroups(const QStringList &groups, const QSet<QString> &hidden)
{
    if (hidden.isEmpty())
        return {};
    // The names as given stay in the set, and matching listed spellings join them: hidden "action"
    // with groups "Action " and "Drama" gives "action" and "Action ".
    QSet<QString> excluded = hidden;
    const QSet<QString> normalized = normalizeHiddenGroups(hidden);
    for (const QString &group : groups)
        if (normalized.contains(normalizeGroup(group)))
            excluded.insert(group);
    return excluded;
}

std::optional<QStringList> orderedGroups(const std::optional<QStringList> &groups, const std::optional<QString> &selected,
                                         const QSet<QString> &hidden)
{
    if (selected || !groups)
        return std::nullopt;
    QStringList shown = *groups;
    // An exact match, so `hidden` must hold the spellings used in `groups`, as the result of
    // excludedGroups does.
    shown.removeIf([&hidden](const QString &group) { return hidden.contains(group); });
    return shown;
}

QList<MovieItem> withoutHidden(const QList<MovieItem> &items, const QSet<QString> &hidden)
{
    const QSet<QString> normalized = normalizeHiddenGroups(hidden);
    // Also reached when the set holds only blank names, since normalising removes them.
    if (normalized.isEmpty())
        return items;
    QList<MovieItem> visible;
    for (const MovieItem &item : items)
        if (!normalized.contains(normalizeGroup(item.group)))
            visible.append(item);
    return visible;
}

} // namespace MovieCategoryRules
