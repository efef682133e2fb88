#include "features/epg/presentation/tv_guide/tv_guide_row_cells.h"

#include "features/epg/domain/guide/tv_guide_geometry.h"

namespace {

int keyOf(const QVariantMap &cell)
{
    return cell.value(QStringLiteral("index")).toInt();
}

} // namespace

int TvGuideRowCells::rowCount(const QModelIndex &parent) const
{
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
    QList<QVariantMap> incoming;
    incoming.reserve(cells.size());
    for (const QVariant &cell : cells)
        incoming.append(cell.toMap());
    const int before = count();
    // Both lists ascend by index: one walk removes and inserts runs of cells, and updates kept ones.
    int position = 0;
    qsizetype next = 0;
    while (next < incoming.size() || position < count()) {
        int leaving = 0;
        while (position + leaving < count()
               && (next >= incoming.size() || keyOf(m_cells[position + leaving]) < keyOf(incoming[next])))
            ++leaving;
        if (leaving > 0) {
            beginRemoveRows({}, position, position + leaving - 1);
            m_cells.remove(position, leaving);
            endRemoveRows();
            continue;
        }
        qsizetype entering = 0;
        while (next + entering < incoming.size()
               && (position >= count() || keyOf(incoming[next + entering]) < keyOf(m_cells[position])))
            ++entering;
        if (entering > 0) {
            beginInsertRows({}, position, position + int(entering) - 1);
            for (qsizetype i = 0; i < entering; ++i)
                m_cells.insert(position + int(i), incoming[next + i]);
            endInsertRows();
            position += int(entering);
            next += entering;
            continue;
        }
        if (m_cells[position] != incoming[next]) {
            m_cells[position] = incoming[next];
            emit dataChanged(index(position), index(position), {CellRole});
        }
        ++position;
        ++next;
    }
    if (count() != before)
        emit countChanged();
}

double TvGuideRowCells::stickyShift(double scrollX, double boxLeft, double boxWidth, double leftInset, double rightInset)
{
    return tvGuideStickyShift(scrollX, boxLeft, boxWidth, leftInset, rightInset);
}
