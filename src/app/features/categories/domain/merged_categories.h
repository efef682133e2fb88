#pragma once

// Smart grouping: the raw category names that reduce to one merge key ("SPORT HD", "SPORT (FHD)",
// "FR| SPORT 4K") show as one display group, and a query of that group covers every raw name behind it.
#include <QHash>
#include <QStringList>

struct MergedCategories {
    // In the order in which their first raw name came.
    QStringList groups;
    // The raw names behind each display group, in input order.
    QHash<QString, QStringList> rawsByGroup;

    // A group without entry stands for itself.
    QStringList rawsFor(const QString &group) const;
    // Every group name under which rows of the display group may be stored, without blanks or repeats.
    QStringList queryGroupsFor(const QString &group) const;
    // Every raw name, group after group.
    QStringList orderedRawGroups() const;
};

// `rawCategories` in the order the caller shows them. With smart grouping off every name is its own group.
MergedCategories mergeCategories(const QStringList &rawCategories, bool smartGrouping);
