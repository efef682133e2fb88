#pragma once

// Hidden groups as the global search compares them: trimmed and lower-cased, so ' SPORT ' is hidden by
// 'Sport'.
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace SearchHiddenGroups {

QString normalizeGroup(const QString &group);
QSet<QString> normalizeHiddenGroups(const QSet<QString> &hidden);
// False without a previous set; else whether both normalise to the same set.
bool sameHiddenGroups(const std::optional<QSet<QString>> &previous, const QSet<QString> &next);

template<typename Item>
QList<Item> filterHidden(const QList<Item> &items, const QSet<QString> &hidden, const std::function<QString(const Item &)> &groupOf)
{
    if (hidden.isEmpty())
        return items;
    const QSet<QString> normalized = normalizeHiddenGroups(hidden);
    QList<Item> visible;
    for (const Item &item : items) {
        if (!normalized.contains(normalizeGroup(groupOf(item))))
            visible.append(item);
    }
    return visible;
}

// Drops the positions whose group (`groupOf(position)`) is hidden.
template<typename GroupOf>
void removeHiddenPositions(QList<int> &positions, const QSet<QString> &hidden, GroupOf groupOf)
{
    if (hidden.isEmpty())
        return;
    const QSet<QString> normalized = normalizeHiddenGroups(hidden);
    positions.removeIf([&](int position) { return normalized.contains(normalizeGroup(groupOf(position))); });
}

} // namespace SearchHiddenGroups
