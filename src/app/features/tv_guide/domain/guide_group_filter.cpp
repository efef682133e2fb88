/*
 * Turns the selected group into the constraint for a guide query. The value is normalized, matched
 * to a merged display group by name or by one of its raw names, and then widened to that group's
 * raw names.
 */
#include "features/tv_guide/domain/guide_group_filter.h"

#include "features/tv_guide/domain/guide_channel_order.h"

#include <algorithm>

namespace {

QStringList cleaned(const QStringList &names)
{
    QStringList out;
    for (const QString &name : names) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && !out.contains(trimmed))
            out.append(trimmed);
    }
    return out;
}

} // namespace

GuideGroupFilter resolveGuideGroupFilter(const MergedCategories &merged, const std::optional<QString> &selected)
{
    const std::optional<QString> value = normalizeGuideGroupValue(selected);
    if (!value)
        return {};
    // With no merged groups to check against, the value passes through as it is.
    if (merged.groups.isEmpty())
        return {value, std::nullopt};
    std::optional<QString> display;
    if (merged.groups.contains(*value)) {
        display = *value;
    } else {
        for (const QString &group : merged.groups) {
            if (cleaned(merged.rawsFor(group)).contains(*value)) {
                display = group;
                break;
            }
        }
    }
    if (!display)
        return {};
    QStringList query = cleaned(merged.queryGroupsFor(*display));
    std::sort(query.begin(), query.end());
    // A display group that stands just for itself needs no list. Sorting first makes equal filters
    // compare equal whatever order the raw names came in.
    if (query == QStringList{*display})
        return {display, std::nullopt};
    return {display, query};
}
