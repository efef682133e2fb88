#pragma once

// A page of titles across the user's group order, as if the groups were laid end to end: the listed
// groups first, then every other group; empty, excluded and repeated names are skipped. Always 30 items.
// A title filed in two groups shows in both, so the walk's total is the sum of its groups' counts.
#include <QList>
#include <QSet>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <functional>

// Marks the group visited; false for a name the walk skips (empty, excluded or visited already).
inline bool entersWalkGroup(const QString &group, const QSet<QString> &excludedGroups, QSet<QString> &visited)
{
    if (group.isEmpty() || excludedGroups.contains(group) || visited.contains(group))
        return false;
    visited.insert(group);
    return true;
}

template<typename Item>
struct GroupOrderWalk {
    static constexpr int kPageSize = 30;

    QSet<QString> excludedGroups{};
    int offset = 0;
    QStringList orderedGroups{};
    // The number of titles of one group.
    std::function<QCoro::Task<qint64>(QString group)> countOf{};
    // Up to `limit` titles of one group from `offset`.
    std::function<QCoro::Task<QList<Item>>(int limit, int offset, QString group)> pageOf{};
    // Every group of the profile, read only when the listed groups do not fill the page.
    std::function<QCoro::Task<QStringList>()> allGroups{};

    bool entersGroup(const QString &group, QSet<QString> &visited) const { return entersWalkGroup(group, excludedGroups, visited); }
};

template<typename Item>
QCoro::Task<QList<Item>> pageThroughGroups(GroupOrderWalk<Item> walk)
{
    int remaining = GroupOrderWalk<Item>::kPageSize;
    int skip = walk.offset;
    QList<Item> items;
    QSet<QString> visited;
    const auto visit = [&](const QString &group) -> QCoro::Task<> {
        if (!walk.entersGroup(group, visited))
            co_return;
        const qint64 count = co_await walk.countOf(group);
        if (count <= 0)
            co_return;
        if (skip < count) {
            const QList<Item> page = co_await walk.pageOf(remaining, skip, group);
            remaining -= int(page.size());
            items.append(page);
            skip = 0;
        } else {
            skip -= int(count);
        }
    };
    for (const QString &group : std::as_const(walk.orderedGroups)) {
        if (remaining < 1)
            break;
        co_await visit(group);
    }
    if (remaining > 0) {
        const QStringList groups = co_await walk.allGroups();
        for (const QString &group : groups) {
            if (remaining < 1)
                break;
            co_await visit(group);
        }
    }
    co_return items;
}

// The number of titles the walk lays end to end over every group: what its pages show in all.
template<typename Item>
QCoro::Task<qint64> countThroughGroups(GroupOrderWalk<Item> walk)
{
    QSet<QString> visited;
    qint64 total = 0;
    const QStringList others = co_await walk.allGroups();
    for (const QStringList &groups : {walk.orderedGroups, others}) {
        for (const QString &group : groups) {
            if (walk.entersGroup(group, visited))
                total += std::max<qint64>(0, co_await walk.countOf(group));
        }
    }
    co_return total;
}
