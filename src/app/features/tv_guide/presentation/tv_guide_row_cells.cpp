/*
 * Presents one guide row's cells as a list model whose rows are reusable slots, so scrolling
 * through time mostly changes data in place instead of inserting and removing rows. readSource()
 * fetches the cells from a row of the source model and setCells() spreads them over the slots;
 * m_cells, m_shown and m_places run parallel, one entry per slot. Slots are hidden rather than
 * removed, so their order need not follow time. While the row is inactive, source changes and
 * scrolling are only noted, and setActive() catches up.
 */
#include "features/tv_guide/presentation/tv_guide_row_cells.h"

#include "features/tv_guide/domain/tv_guide_geometry.h"

#include <QHash>

namespace {

// Identifies a cell across updates and is compared with the focused index; a cell without the
// entry counts as 0.
int keyOf(const QVariantMap &cell)
{
    return cell.value(QStringLiteral("index")).toInt();
}

} // namespace

int TvGuideRowCells::rowCount(const QModelIndex &parent) const
{
    // Counts hidden slots too, so it can exceed the number of cells shown.
    return parent.isValid() ? 0 : int(m_cells.size());
}

QVariant TvGuideRowCells::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.row() >= m_cells.size())
        return {};
    if (role == CellRole)
        return m_cells[index.row()];
    if (role == ShownRole)
        return m_shown[index.row()];
    if (role == InViewRole)
        return m_places[index.row()].inView;
    if (role == AtLeftEdgeRole)
        return m_places[index.row()].atLeftEdge;
    // A negative focused index means no focus, and then no cell matches.
    if (role == FocusedRole)
        return m_focusedIndex >= 0 && keyOf(m_cells[index.row()]) == m_focusedIndex;
    return {};
}

QHash<int, QByteArray> TvGuideRowCells::roleNames() const
{
    return {{CellRole, "cell"}, {ShownRole, "shown"}, {InViewRole, "inView"}, {AtLeftEdgeRole, "atLeftEdge"}, {FocusedRole, "holdsFocus"}};
}

QVariantList TvGuideRowCells::cells() const
{
    QVariantList cells;
    cells.reserve(m_shownCount);
    // The result is in slot order, which after reuse can differ from the order given to
    // setCells().
    for (qsizetype slot = 0; slot < m_cells.size(); ++slot)
        if (m_shown[slot])
            cells.append(m_cells[slot]);
    return cells;
}

void TvGuideRowCells::setCells(const QVariantList &cells)
{
    QHash<int, qsizetype> incomingByKey;
    incomingByKey.reserve(cells.size());
    // If two incoming cells share a key the later one is found here; the earlier is treated below
    // as a cell that enters.
    for (qsizetype i = 0; i < cells.size(); ++i)
        incomingByKey.insert(keyOf(cells[i].toMap()), i);
    // A slot that shows or showed last a cell that stays keeps it; the others are free for the cells that
    // enter, those that leave first, which then need not be hidden.
    const int countBefore = m_shownCount;
    QList<bool> placed(cells.size(), false);
    QList<int> freeSlots;
    QList<int> hidden;
    for (int slot = 0; slot < m_cells.size(); ++slot) {
        const auto kept = incomingByKey.constFind(keyOf(m_cells[slot]));
        // The second test stops two slots with the same key from both claiming one cell. For
        // example, slots showing 3, 4 and 5 that receive 4, 5 and 6 keep 4 and 5 where they are,
        // and the slot of 3 takes 6 without any row being inserted.
        if (kept == incomingByKey.cend() || placed[*kept]) {
            (m_shown[slot] ? freeSlots : hidden).append(slot);
            continue;
        }
        placed[*kept] = true;
        updateSlot(slot, cells[*kept].toMap());
        setShown(slot, true);
    }
    // Hidden slots go last, so they are brought back only once the slots being vacated run out.
    freeSlots.append(hidden);
    qsizetype used = 0;
    QList<QVariantMap> unplaced;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (placed[i])
            continue;
        if (used < freeSlots.size()) {
            const int slot = freeSlots[used++];
            updateSlot(slot, cells[i].toMap());
            setShown(slot, true);
        } else {
            unplaced.append(cells[i].toMap());
        }
    }
    // Whatever is still free gets hidden but keeps its cell, which lets the same slot take that
    // cell up again if it returns.
    for (qsizetype i = used; i < freeSlots.size(); ++i)
        setShown(freeSlots[i], false);
    if (!unplaced.isEmpty()) {
        const int first = int(m_cells.size());
        // The model only ever grows, and only when there are more cells than slots.
        beginInsertRows({}, first, first + int(unplaced.size()) - 1);
        m_cells.append(unplaced);
        m_shown.append(QList<bool>(unplaced.size(), true));
        m_places.resize(m_cells.size());
        m_shownCount += int(unplaced.size());
        // The places are worked out before endInsertRows() announces the rows, so views read
        // correct values from the start.
        for (int slot = first; slot < m_cells.size(); ++slot)
            m_places[slot] = viewed(spanOf(m_cells[slot]), true);
        endInsertRows();
    }
    // Reused slots have a new position but still their old view flags; this pass corrects them and
    // signals the differences.
    placeInView();
    if (m_shownCount != countBefore)
        emit countChanged();
}

void TvGuideRowCells::setSource(QAbstractItemModel *source)
{
    if (source == m_source)
        return;
    disconnect(m_sourceChanges);
    m_source = source;
    // The role is found by its name, as its number belongs to the source model; -1 marks a source
    // without it.
    m_cellsRole = source ? int(source->roleNames().key(QByteArrayLiteral("cells"), -1)) : -1;
    if (source)
        m_sourceChanges = connect(source, &QAbstractItemModel::dataChanged, this, &TvGuideRowCells::sourceDataChanged);
    readSource();
    emit sourceChanged();
}

void TvGuideRowCells::setSourceRow(int row)
{
    if (row == m_sourceRow)
        return;
    m_sourceRow = row;
    readSource();
    emit sourceChanged();
}

void TvGuideRowCells::readSource()
{
    m_sourceStale = false;
    // With no source or no cells role, the slots keep what they hold.
    if (!m_source || m_cellsRole < 0)
        return;
    // The cells are placed for the present offset, even out of sight, so that a row built or reused
    // ahead of a scroll need not place them again as it shows.
    const bool scrolled = m_pendingScrollX != m_scrollX;
    // The offset must change before setCells(), which computes the places from it.
    m_scrollX = m_pendingScrollX;
    setCells(m_source->data(m_source->index(m_sourceRow, 0), m_cellsRole).toList());
    if (scrolled)
        emit viewChanged();
}

void TvGuideRowCells::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // An empty role list means, by Qt's convention, that any role may have changed.
    if (m_sourceRow < topLeft.row() || m_sourceRow > bottomRight.row() || !(roles.isEmpty() || roles.contains(m_cellsRole)))
        return;
    if (m_active)
        readSource();
    else
        m_sourceStale = true;
}

void TvGuideRowCells::setScrollX(double scrollX)
{
    // Remembered even while inactive; setActive() or the next readSource() applies it.
    m_pendingScrollX = scrollX;
    if (m_active)
        setView(m_scrollX, scrollX);
}

void TvGuideRowCells::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active && m_sourceStale) {
        // Reading again also takes over the pending offset, so the scroll needs no separate
        // handling in this branch.
        readSource();
    } else if (active && m_pendingScrollX != m_scrollX) {
        m_scrollX = m_pendingScrollX;
        placeInView();
        emit viewChanged();
    }
    emit activeChanged();
}

void TvGuideRowCells::setFocusedIndex(int index)
{
    if (index == m_focusedIndex)
        return;
    const int left = m_focusedIndex;
    // Set before either signal, so both slots already answer with the new focus when views ask.
    m_focusedIndex = index;
    // The slot entered first: the guide's one shadow then goes straight from one cell to the other.
    focusChangedAt(index);
    focusChangedAt(left);
    emit focusedIndexChanged();
}

void TvGuideRowCells::focusChangedAt(int index)
{
    if (index < 0)
        return;
    // Hidden slots are included and the search goes on after a match, because a hidden slot can
    // still hold this index and its focus role answers for it.
    for (int slot = 0; slot < m_cells.size(); ++slot)
        if (keyOf(m_cells[slot]) == index)
            emit dataChanged(this->index(slot), this->index(slot), {FocusedRole});
}

void TvGuideRowCells::setViewWidth(double width)
{
    setView(m_viewWidth, width);
}

void TvGuideRowCells::setView(double &field, double value)
{
    if (value == field)
        return;
    field = value;
    placeInView();
    emit viewChanged();
}

TvGuideRowCells::Place TvGuideRowCells::spanOf(const QVariantMap &cell)
{
    return {cell.value(QStringLiteral("x")).toDouble(), cell.value(QStringLiteral("width")).toDouble()};
}

TvGuideRowCells::Place TvGuideRowCells::viewed(Place place, bool shown) const
{
    // Both comparisons are strict. At offset 100 and width 300, a cell from 40 to 120 is in view
    // and cut by the left edge, while one ending at 100 or starting at 400 is out of view.
    place.inView = shown && place.x + place.width > m_scrollX && place.x < m_scrollX + m_viewWidth;
    place.atLeftEdge = place.inView && place.x < m_scrollX;
    return place;
}

void TvGuideRowCells::placeInView()
{
    for (int slot = 0; slot < m_cells.size(); ++slot) {
        const Place place = viewed(m_places[slot], m_shown[slot]);
        QList<int> roles;
        if (place.inView != m_places[slot].inView)
            roles.append(InViewRole);
        if (place.atLeftEdge != m_places[slot].atLeftEdge)
            roles.append(AtLeftEdgeRole);
        // Stored before signalling, so data() returns the new flags to whoever reacts.
        m_places[slot] = place;
        if (!roles.isEmpty())
            emit dataChanged(index(slot), index(slot), roles);
    }
}

void TvGuideRowCells::updateSlot(int slot, const QVariantMap &cell)
{
    // An unchanged cell sends no signal, which spares its delegate a refresh.
    if (m_cells[slot] == cell)
        return;
    const int before = keyOf(m_cells[slot]);
    m_cells[slot] = cell;
    const Place span = spanOf(cell);
    m_places[slot].x = span.x;
    m_places[slot].width = span.width;
    const int after = keyOf(cell);
    // The focus role is signalled only if the slot gains or loses the focused cell: with focus on
    // 5, going from 5 to 7 counts, going from 3 to 4 does not.
    const bool focusMoved = m_focusedIndex >= 0 && before != after && (before == m_focusedIndex || after == m_focusedIndex);
    emit dataChanged(index(slot), index(slot), focusMoved ? QList<int>{CellRole, FocusedRole} : QList<int>{CellRole});
}

void TvGuideRowCells::setShown(int slot, bool shown)
{
    if (m_shown[slot] == shown)
        return;
    m_shown[slot] = shown;
    // Adjusted only on a real change, so the count stays equal to the number of slots marked as
    // shown.
    m_shownCount += shown ? 1 : -1;
    emit dataChanged(index(slot), index(slot), {ShownRole});
}

double TvGuideRowCells::stickyShift(double scrollX, double boxLeft, double boxWidth, double leftInset, double rightInset)
{
    return tvGuideStickyShift(scrollX, boxLeft, boxWidth, leftInset, rightInset);
}
