/*
 * Hands each cell to QML as one whole map under the role "cell", and takes in new lists through
 * setCells(), which identifies a cell by its "index" value rather than by its position. A change
 * to a held cell goes through updateSlot(), which keeps the stored map and the model's change
 * signal together.
 */
#include "features/epg/presentation/tv_guide/tv_guide_row_cells.h"

#include "features/epg/domain/guide/tv_guide_geometry.h"

#include <QHash>

#include <algorithm>

namespace {

// A map without "index" reads as key 0 and would be confused with the row's first programme.
int keyOf(const QVariantMap &cell)
{
    return cell.value(QStringLiteral("index")).toInt();
}

} // namespace

int TvGuideRowCells::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is one of its rows, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant TvGuideRowCells::data(const QModelIndex &index, int role) const
{
    if (role != CellRole || index.row() < 0 || index.row() >= count())
        return {};
    return m_cells[index.row()];
}

QHash<int, QByteArray> TvGuideRowCells::roleNames() const
{
    return {{CellRole, "cell"}};
}

QVariantList TvGuideRowCells::cells() const
{
    QVariantList cells;
    cells.reserve(m_cells.size());
    for (const QVariantMap &cell : m_cells)
        cells.append(cell);
    return cells;
}

void TvGuideRowCells::setCells(const QVariantList &cells)
{
    // From key to position in `cells`. A key given twice would keep only its later position, which
    // is why each index may appear once.
    QHash<int, qsizetype> incomingByKey;
    incomingByKey.reserve(cells.size());
    for (qsizetype i = 0; i < cells.size(); ++i)
        incomingByKey.insert(keyOf(cells[i].toMap()), i);
    // The slots of the cells that stay keep them; the others are free for the cells that enter.
    QList<bool> placed(cells.size(), false);
    QList<int> freeSlots;
    for (int slot = 0; slot < count(); ++slot) {
        const auto kept = incomingByKey.constFind(keyOf(m_cells[slot]));
        if (kept == incomingByKey.cend()) {
            freeSlots.append(slot);
            continue;
        }
        placed[*kept] = true;
        updateSlot(slot, cells[*kept].toMap());
    }
    QList<QVariantMap> entering;
    for (qsizetype i = 0; i < cells.size(); ++i)
        if (!placed[i])
            entering.append(cells[i].toMap());
    // Bounded by both lists: with three cells entering and two free slots, two are written in
    // place and the third is left to the insertion.
    const qsizetype reused = std::min(entering.size(), freeSlots.size());
    for (qsizetype i = 0; i < reused; ++i)
        updateSlot(freeSlots[i], entering[i]);
    const int before = count();
    if (entering.size() > reused) {
        beginInsertRows({}, before, before + int(entering.size() - reused) - 1);
        m_cells.append(entering.mid(reused));
        endInsertRows();
    }
    // Slots left over go in runs from the last one down, so that the positions still to remove stay valid.
    for (qsizetype last = freeSlots.size() - 1; last >= reused;) {
        qsizetype first = last;
        // Extends the run downwards while the slot numbers are adjacent. For free slots 2, 3 and 5
        // with none reused, 5 is removed first, then 2 to 3 in one step; the first `reused`
        // entries are never touched, as they hold new cells by now.
        while (first > reused && freeSlots[first - 1] == freeSlots[first] - 1)
            --first;
        beginRemoveRows({}, freeSlots[first], freeSlots[last]);
        m_cells.remove(freeSlots[first], freeSlots[last] - freeSlots[first] + 1);
        endRemoveRows();
        last = first - 1;
    }
    if (count() != before)
        emit countChanged();
}

void TvGuideRowCells::updateSlot(int slot, const QVariantMap &cell)
{
    // An equal map emits nothing, so bindings on an unchanged cell are not evaluated again.
    if (m_cells[slot] == cell)
        return;
    m_cells[slot] = cell;
    emit dataChanged(index(slot), index(slot), {CellRole});
}

double TvGuideRowCells::stickyShift(double scrollX, double boxLeft, double boxWidth, double leftInset, double rightInset)
{
    return tvGuideStickyShift(scrollX, boxLeft, boxWidth, leftInset, rightInset);
}
