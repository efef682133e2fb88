#pragma once

// One page of a ranked search result: the items from `offset` up to the request window (all of them
// from `offset` on without a window).
#include <QList>

#include <algorithm>
#include <optional>
#include <utility>

template<typename Item>
QList<Item> windowPage(const QList<Item> &ranked, int offset, std::optional<int> window)
{
    const qsizetype length = ranked.size();
    if (offset >= length)
        return {};
    const qsizetype start = std::max(0, offset);
    const qsizetype end = window ? std::clamp<qsizetype>(*window, 0, length) : length;
    return end > start ? ranked.mid(start, end - start) : QList<Item>();
}

// The items at the ranked positions, in ranked order.
template<typename Item>
QList<Item> atPositions(const QList<Item> &items, const QList<int> &positions)
{
    QList<Item> picked;
    picked.reserve(positions.size());
    for (const int position : positions)
        picked.append(items[position]);
    return picked;
}

// The same, moving the items out of a list its caller gives up; each position appears once.
template<typename Item>
QList<Item> atPositions(QList<Item> &&items, const QList<int> &positions)
{
    QList<Item> picked;
    picked.reserve(positions.size());
    for (const int position : positions)
        picked.append(std::move(items[position]));
    return picked;
}
