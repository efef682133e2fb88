#pragma once

// What every list of similar titles leaves out: the title itself and the titles of hidden categories.
#include <QList>
#include <QSet>
#include <QString>

template <typename Row, typename GroupOf>
QList<Row> withoutHiddenOrOwn(const QList<Row> &rows, const QSet<QString> &hiddenGroups, qint64 ownId, GroupOf groupOf)
{
    QList<Row> kept;
    for (const Row &row : rows) {
        if (row.id != ownId && !hiddenGroups.contains(groupOf(row)))
            kept << row;
    }
    return kept;
}
