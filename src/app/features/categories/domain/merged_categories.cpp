/*
 * Maps display groups to the raw names behind them and reads that map back for queries.
 * mergeCategories fills groups and rawsByGroup together; the member functions only look them up.
 * queryGroupsFor builds on rawsFor and widens each raw name with its repaired and simplified
 * spellings.
 */
#include "features/categories/domain/merged_categories.h"

#include "core/utils/string_cleaner.h"
#include "core/utils/text_spaces.h"

#include <QSet>

QStringList MergedCategories::rawsFor(const QString &group) const
{
    const QStringList raws = rawsByGroup.value(group);
    return raws.isEmpty() ? QStringList{group} : raws;
}

QStringList MergedCategories::queryGroupsFor(const QString &group) const
{
    QStringList names;
    QSet<QString> seen;
    const auto add = [&names, &seen](const QString &name) {
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    };
    // The display name comes first, even when no raw name is spelled like it.
    add(TextSpaces::trimmed(group));
    for (const QString &raw : rawsFor(group)) {
        const QString trimmed = TextSpaces::trimmed(raw);
        if (trimmed.isEmpty())
            continue;
        add(trimmed);
        // Each spelling derives from the one before it; add drops those that come out empty or
        // already seen.
        const QString repaired = TextSpaces::trimmed(StringCleaner::fixEncoding(trimmed));
        add(repaired);
        add(StringCleaner::simplifyGroupName(repaired));
    }
    return names;
}

QStringList MergedCategories::orderedRawGroups() const
{
    QStringList raws;
    for (const QString &group : groups) {
        const QStringList behind = rawsByGroup.value(group);
        if (behind.isEmpty())
            raws << group;
        else
            raws << behind;
    }
    return raws;
}

MergedCategories mergeCategories(const QStringList &rawCategories, bool smartGrouping)
{
    MergedCategories merged;
    if (!smartGrouping || rawCategories.isEmpty()) {
        merged.groups = rawCategories;
        for (const QString &raw : rawCategories)
            merged.rawsByGroup.insert(raw, {raw});
        return merged;
    }
    // Keeps the display name chosen by the first raw name of a key; later names with that key join
    // it without computing their own.
    QHash<QString, QString> groupOfKey;
    for (const QString &raw : rawCategories) {
        QString key = StringCleaner::canonicalizeCategoryForMerge(raw);
        // Falling back to the raw name keeps names with an empty key from all merging into one
        // group.
        if (key.isEmpty())
            key = raw;
        if (const auto it = groupOfKey.constFind(key); it != groupOfKey.cend()) {
            merged.rawsByGroup[*it].append(raw);
            continue;
        }
        QString group = StringCleaner::mergedCategoryDisplayName(raw);
        if (group.isEmpty())
            group = raw;
        groupOfKey.insert(key, group);
        merged.groups << group;
        merged.rawsByGroup[group].append(raw);
    }
    return merged;
}
