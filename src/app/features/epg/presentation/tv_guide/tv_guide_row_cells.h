#pragma once

// The cells of one remote-control guide row as a list the row's repeater follows. Each new list of cells
// (the viewport moved, the focus left it, the reminders changed) is matched to the shown one by
// programme index: only the cells that enter or leave are built or dropped, and a kept cell whose
// content changed is updated in place, so that a scroll does not build the whole row again.
#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class TvGuideRowCells : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // Maps with at least "index", the programme's index in the row, in ascending order.
    Q_PROPERTY(QVariantList cells READ cells WRITE setCells NOTIFY countChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { CellRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariantList cells() const;
    void setCells(const QVariantList &cells);
    int count() const { return int(m_cells.size()); }

    // How far a box's content moves to stay readable at the left edge while the row scrolls under it.
    Q_INVOKABLE static double stickyShift(double scrollX, double boxLeft, double boxWidth, double leftInset, double rightInset);

signals:
    void countChanged();

private:
    QList<QVariantMap> m_cells;
};
