/*
 * Serves the rows of the guide to the view, and tells it as narrowly as it can what changed. A
 * read of the cells goes from data() to cellsOf(), which picks the programmes in the viewport plus
 * the focused one, and on to cellOf(), which makes each map once and keeps it in m_made. The
 * setters store their value first and emit after, so that a view which reads back during the
 * signal gets the new state. Those whose value goes into a cell (axis, time, reminders) also call
 * forgetCells() before they emit. m_made runs parallel to m_rows and is reset or resized together
 * with it in updateRows().
 */
#include "features/tv_guide/presentation/tv_guide_rows_model.h"

#include "features/epg/domain/guide/epg_reminder_key.h"
#include "features/tv_guide/domain/guide_time_window.h"
#include "features/tv_guide/domain/tv_guide_channel_rows.h"
#include "features/tv_guide/providers/epg_guide_preferences.h"

#include <algorithm>

int TvGuideRowsModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat list: a valid parent is one of its rows, and a row has no children.
    return parent.isValid() ? 0 : size();
}

QVariant TvGuideRowsModel::data(const QModelIndex &index, int role) const
{
    // row() checks the range here, so that cellsOf() and gapOf() below may index m_rows and m_made
    // without a check of their own.
    const Row *entry = row(index.row());
    if (!entry)
        return {};
    switch (role) {
    case ChannelIdRole:
        // Numbers in the script engine are doubles, which hold whole numbers exactly up to 2^53.
        return double(entry->channel.id);
    case NameRole:
        return epgGuideRowChannelName(entry->channel, m_cleanNames);
    case AccessibleNameRole:
        return entry->channel.originalName.isEmpty() ? entry->channel.name : entry->channel.originalName;
    case LogoRole:
        return entry->channel.logo.trimmed();
    case GroupLineRole:
        return channelRowGroupLine(entry->channel, m_showGroups, entry->versionCount);
    case VersionCountRole:
        return entry->versionCount;
    case CellsRole:
        return cellsOf(index.row());
    case FocusedRole:
        return index.row() == m_focusedRow;
    case FocusedProgramRole:
        return index.row() == m_focusedRow ? m_focusedProgram : -1;
    case GapXRole:
        return gapOf(index.row());
    case GapLoadingRole:
        return m_reloading;
    default:
        return {};
    }
}

QHash<int, QByteArray> TvGuideRowsModel::roleNames() const
{
    return {{ChannelIdRole, "channelId"},       {NameRole, "name"},
            {AccessibleNameRole, "accessibleName"}, {LogoRole, "logo"},
            {GroupLineRole, "groupLine"},       {VersionCountRole, "versionCount"},
            {CellsRole, "cells"},               {FocusedRole, "focused"},
            {FocusedProgramRole, "focusedProgram"}, {GapXRole, "gapX"},
            {GapLoadingRole, "gapLoading"}};
}

const TvGuideRowsModel::Row *TvGuideRowsModel::row(int index) const
{
    return index >= 0 && index < size() ? &m_rows[size_t(index)] : nullptr;
}

QList<EpgProgramSlice> TvGuideRowsModel::slicesOf(int index) const
{
    const Row *entry = row(index);
    return entry ? entry->slices : QList<EpgProgramSlice>();
}

void TvGuideRowsModel::updateRows(std::vector<Row> rows)
{
    // Only the shown rows that changed are told, each run of them at once: a further page leaves those
    // above it as they were, and the view need not read their cells again.
    const int kept = std::min(size(), int(rows.size()));
    // First row of the run of changed rows still to be told, -1 for none. The loop goes one step
    // past the last common row to close a run that reaches the end: with 4 common rows of which 2
    // and 3 changed, the run is told as 2 to 3 at i = 4.
    int changedFrom = -1;
    for (int i = 0; i <= kept; ++i) {
        const bool changed = i < kept && !(m_rows[size_t(i)] == rows[size_t(i)]);
        if (changed) {
            m_rows[size_t(i)] = std::move(rows[size_t(i)]);
            // The kept times and cells belong to the old programmes by index, and their lists have
            // the old length, so they go with the row.
            m_made[size_t(i)] = {};
            if (changedFrom < 0)
                changedFrom = i;
        } else if (changedFrom >= 0) {
            emit dataChanged(index(changedFrom), index(i - 1));
            changedFrom = -1;
        }
    }
    // When rows are added, their entries here must exist before endInsertRows(), since the view
    // may read the new cells at once.
    m_made.resize(rows.size());
    if (int(rows.size()) < size()) {
        beginRemoveRows({}, int(rows.size()), size() - 1);
        m_rows.resize(rows.size());
        endRemoveRows();
    } else if (int(rows.size()) > size()) {
        beginInsertRows({}, size(), int(rows.size()) - 1);
        for (size_t i = m_rows.size(); i < rows.size(); ++i)
            m_rows.push_back(std::move(rows[i]));
        endInsertRows();
    }
}

void TvGuideRowsModel::setAxis(const TvGuideAxis &axis, const QDateTime &now)
{
    m_axis = axis;
    m_now = now.toUTC();
    // Offsets and widths in the cells come from the axis, and their on-air state from the time, so
    // both make them stale. The formatted times in m_made depend on neither and stay.
    forgetCells();
    cellsChanged(0, size() - 1);
    if (!m_rows.empty())
        emit dataChanged(index(0), index(size() - 1), {GapXRole});
    emit hourLinesChanged();
}

void TvGuideRowsModel::setNow(const QDateTime &now)
{
    if (now == m_now)
        return;
    m_now = now.toUTC();
    forgetCells();
    cellsChanged(0, size() - 1);
}

void TvGuideRowsModel::setViewport(const TvGuideViewport &viewport)
{
    if (viewport == m_viewport)
        return;
    // The made cells are kept: the viewport decides which of them a row hands out, not what they
    // hold.
    m_viewport = viewport;
    cellsChanged(0, size() - 1);
    emit hourLinesChanged();
}

void TvGuideRowsModel::coverViewport(const TvGuideViewport &viewport)
{
    if (!m_viewport.contains(viewport))
        setViewport(viewport);
}

void TvGuideRowsModel::setFocus(int rowIndex, int programIndex)
{
    // focusedOutsideViewport() reads the focus members, so the old state has to be taken before
    // they are overwritten and the new one after.
    const int previousRow = m_focusedRow;
    const bool previousOutside = focusedOutsideViewport();
    m_focusedRow = rowIndex;
    m_focusedProgram = programIndex;
    // The cells are built again only when the focused one leaves or joins them outside the viewport:
    // a focus that walks the built cells changes two roles, not every cell of the row.
    const bool outside = focusedOutsideViewport();
    const QList<int> focusRoles{FocusedRole, FocusedProgramRole};
    const QList<int> cellRoles{CellsRole, FocusedRole, FocusedProgramRole};
    // The row entered is told first, so that the focused cell's shadow goes straight to the cell that
    // takes it rather than out of the window and back.
    if (rowIndex >= 0 && rowIndex < size())
        emit dataChanged(index(rowIndex), index(rowIndex), outside || (previousOutside && previousRow == rowIndex) ? cellRoles : focusRoles);
    if (previousRow != rowIndex && previousRow >= 0 && previousRow < size())
        emit dataChanged(index(previousRow), index(previousRow), previousOutside ? cellRoles : focusRoles);
}

double TvGuideRowsModel::focusScrollTarget(double scrollX, double viewportWidth, double focusTimeX) const
{
    const Row *entry = row(m_focusedRow);
    if (!entry || m_focusedProgram < 0 || m_focusedProgram >= entry->slices.size())
        return tvGuideTimeScroll(scrollX, viewportWidth, focusTimeX);
    const EpgProgramSlice &slice = entry->slices[m_focusedProgram];
    return tvGuideProgramScroll(scrollX, viewportWidth, m_axis.offsetOf(slice.start), m_axis.offsetOf(slice.end));
}

bool TvGuideRowsModel::focusedOutsideViewport() const
{
    const Row *entry = row(m_focusedRow);
    if (!entry || m_focusedProgram < 0 || m_focusedProgram >= entry->slices.size())
        return false;
    const EpgProgramSlice &slice = entry->slices[m_focusedProgram];
    // A programme that meets the viewport is among the row's cells with or without the focus; one
    // outside is there only because it is focused.
    return !m_viewport.intersects(m_axis, slice.start, slice.end);
}

void TvGuideRowsModel::setReminderKeys(QSet<QString> keys)
{
    if (keys == m_reminderKeys)
        return;
    m_reminderKeys = std::move(keys);
    forgetCells();
    cellsChanged(0, size() - 1);
}

void TvGuideRowsModel::setReloading(bool reloading)
{
    if (reloading == m_reloading)
        return;
    m_reloading = reloading;
    // Both roles are told because gapOf() depends on the flag too: a row whose programmes end
    // early has a gap only during a reload.
    if (!m_rows.empty())
        emit dataChanged(index(0), index(size() - 1), {GapXRole, GapLoadingRole});
}

void TvGuideRowsModel::setCleanNames(bool clean)
{
    setRowsFlag(m_cleanNames, clean, NameRole);
}

void TvGuideRowsModel::setShowGroups(bool show)
{
    setRowsFlag(m_showGroups, show, GroupLineRole);
}

void TvGuideRowsModel::setRowsFlag(bool &flag, bool value, int role)
{
    if (value == flag)
        return;
    // `flag` is a reference to the member that data() reads, so it is set before the signal.
    flag = value;
    if (!m_rows.empty())
        emit dataChanged(index(0), index(size() - 1), {role});
}

// Callers pass size() - 1 as the last row. In an empty model that makes the range 0 to -1, which
// tells nothing.
void TvGuideRowsModel::cellsChanged(int first, int last)
{
    if (first <= last)
        emit dataChanged(index(first), index(last), {CellsRole});
}

QVariantList TvGuideRowsModel::cellsOf(int rowIndex) const
{
    const Row &entry = m_rows[size_t(rowIndex)];
    QVariantList cells;
    for (int i = 0; i < entry.slices.size(); ++i) {
        const EpgProgramSlice &slice = entry.slices[i];
        const bool focused = rowIndex == m_focusedRow && i == m_focusedProgram;
        // The focused programme is handed out even outside the viewport, so that the focus keeps a
        // cell while the hours scroll away from it.
        if (!focused && !m_viewport.intersects(m_axis, slice.start, slice.end))
            continue;
        const QVariantMap &cell = cellOf(rowIndex, i);
        if (!cell.isEmpty())
            cells.append(cell);
    }
    return cells;
}

// The reference points into m_made and holds only until updateRows() or forgetCells() touches the
// row; cellsOf() copies the map at once.
const QVariantMap &TvGuideRowsModel::cellOf(int rowIndex, int sliceIndex) const
{
    QList<QVariantMap> &cells = m_made[size_t(rowIndex)].cells;
    const Row &entry = m_rows[size_t(rowIndex)];
    // Sized once to the row's programmes, so that a slice index is a cell index as well.
    // updateRows() drops the entry whenever the programmes change, which keeps the two lengths
    // equal.
    if (cells.isEmpty())
        cells.resize(entry.slices.size());
    QVariantMap &cell = cells[sliceIndex];
    // A programme outside the axis has no cell: it stays empty, and is looked at again each time.
    if (!cell.isEmpty())
        return cell;
    const EpgProgramSlice &slice = entry.slices[sliceIndex];
    const std::optional<TvGuideCellSpan> span = tvGuideCellSpan(m_axis, slice.start, slice.end);
    if (!span)
        return cell;
    const bool onAir = slice.start < m_now && m_now < slice.end;
    cell = QVariantMap{
        {QStringLiteral("index"), sliceIndex},
        {QStringLiteral("id"), double(slice.id)},
        {QStringLiteral("title"), slice.title},
        {QStringLiteral("x"), span->left},
        {QStringLiteral("width"), span->width},
        {QStringLiteral("time"), timeTextOf(rowIndex, sliceIndex)},
        {QStringLiteral("onAir"), onAir},
        {QStringLiteral("past"), slice.end < m_now},
        {QStringLiteral("progress"), onAir ? tvGuideProgress(slice.start, slice.end, m_now) : 0.0},
        {QStringLiteral("reminder"), m_reminderKeys.contains(epgReminderProgramKey(entry.channel.id, slice.start))},
    };
    return cell;
}

void TvGuideRowsModel::forgetCells()
{
    // Only the cells go. The times stay, since a programme's start and end change only with its
    // row.
    for (MadeCells &made : m_made)
        made.cells.clear();
}

const QString &TvGuideRowsModel::timeTextOf(int rowIndex, int sliceIndex) const
{
    QStringList &texts = m_made[size_t(rowIndex)].times;
    if (texts.isEmpty())
        texts.resize(m_rows[size_t(rowIndex)].slices.size());
    QString &text = texts[sliceIndex];
    // A null text marks a time not formatted yet.
    if (text.isNull()) {
        const EpgProgramSlice &slice = m_rows[size_t(rowIndex)].slices[sliceIndex];
        text = formatGuideTimeRange(slice.start, slice.end);
    }
    return text;
}

// A row without programmes has its gap at 0. Otherwise there is a gap only while the guides reload
// and the last programme ends before the day does: with a last end at 18:00 it is the offset of
// 18:00, and with one at or past the end of the day it is -1. An end left of the axis counts as 0.
// Only the last slice is looked at, so the slices must be in time order.
double TvGuideRowsModel::gapOf(int rowIndex) const
{
    const Row &entry = m_rows[size_t(rowIndex)];
    if (entry.slices.isEmpty())
        return 0;
    const QDateTime lastEnd = entry.slices.last().end;
    if (!m_reloading || lastEnd >= m_axis.dayEnd)
        return -1;
    return std::max(0.0, m_axis.offsetOf(lastEnd));
}
