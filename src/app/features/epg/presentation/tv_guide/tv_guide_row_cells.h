#pragma once

// The cells of one remote-control guide row as a list the row's repeater follows. Each new list of cells
// (the viewport moved, the focus left it, the reminders changed) is matched to the shown one by
// programme index: a kept cell stays in its slot and is updated there when its content changed, and a
// cell that enters takes the slot of one that leaves, so that a scroll updates items instead of
// building and dropping them. A slot left over is hidden and waits for the next cell, so that a scroll
// that builds fewer cells and then more again builds no item; slots are only added when more cells show
// than the row ever had. Their order follows no rule, the cells place themselves by their offsets.
#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class TvGuideRowCells : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // Maps with at least "index", the programme's index in the row, each index once.
    Q_PROPERTY(QVariantList cells READ cells WRITE setCells NOTIFY countChanged)
    // The cells shown; the slots may be more.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // A hidden slot keeps the cell it showed last.
    enum Role { CellRole = Qt::UserRole + 1, ShownRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariantList cells() const;
    void setCells(const QVariantList &cells);
    int count() const { return m_shownCount; }

    // How far a box's content moves to stay readable at the left edge while the row scrolls under it.
    Q_INVOKABLE static double stickyShift(double scrollX, double boxLeft, double boxWidth, double leftInset, double rightInset);

signals:
    void countChanged();

private:
    void updateSlot(int slot, const QVariantMap &cell);
    void setShown(int slot, bool shown);

    QList<QVariantMap> m_cells;
    QList<bool> m_shown;
    int m_shownCount = 0;
};
