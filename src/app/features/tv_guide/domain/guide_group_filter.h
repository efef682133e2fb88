#pragma once

// The group constraint of a guide page: none (all groups that are not hidden), one group, or the raw
// groups that one merged display group stands for. A selected group that no longer exists shows all.
#include "features/categories/domain/merged_categories.h"

#include <QString>
#include <QStringList>

#include <optional>

struct GuideGroupFilter {
    std::optional<QString> group;
    // Sorted; present only when the display group stands for more than itself.
    std::optional<QStringList> groupsIn;

    bool isEmpty() const { return !group && !groupsIn; }
    bool operator==(const GuideGroupFilter &) const = default;
};

GuideGroupFilter resolveGuideGroupFilter(const MergedCategories &merged, const std::optional<QString> &selected);
