#pragma once

// The cells of one remote-control guide row as a list the row's repeater follows. Each new list of cells
// (the viewport moved, the focus left it, the reminders changed) is matched to the shown one by
// programme index: a kept cell stays in its slot and is updated there when its content changed, and a
// cell that enters takes the slot of one that leaves, so that a scroll updates items instead of
// building and dropping them. A slot left over is hidden and waits for the next cell, so that a scroll
// that builds fewer cells and then more again builds no item; slots are only added when more cells show
// than the row ever had. Their order follows no rule, the cells place themselves by their offsets.
// A row out of sight (built ahead of a vertical scroll) puts off following its source and the scroll
// until it shows: a held Right would otherwise update and lay out the cells of rows nobody sees.
#include <QAbstractListModel>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class TvGuideRowCells : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The "cells" of one row of a model, followed as they change: read there, they need not pass through
    // the script engine on their way, which converted every cell twice at every step.
    Q_PROPERTY(QAbstractItemModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int sourceRow READ sourceRow WRITE setSourceRow NOTIFY sourceChanged)
    // The cells shown; the slots may be more.
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The row's scroll offset and the width of its visible hours, which tell the cells in view: those
    // with "x" and "width" that meet them.
    Q_PROPERTY(double scrollX READ scrollX WRITE setScrollX NOTIFY viewChanged)
    Q_PROPERTY(double viewWidth READ viewWidth WRITE setViewWidth NOTIFY viewChanged)
    // False while the row is out of sight. A new source row is read at once all the same, so that a row
    // built or reused ahead of a scroll comes in ready.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // The focused programme's index in the row, -1 for none: a move tells only the slots it leaves and
    // enters, where a binding in every cell would be evaluated at each move.
    Q_PROPERTY(int focusedIndex READ focusedIndex WRITE setFocusedIndex NOTIFY focusedIndexChanged)

public:
    // A hidden slot keeps the cell it showed last. A cell in view is shown and meets the visible hours;
    // one at the left edge is in view and starts before the scroll offset, so that its title slides. A
    // focused slot holds the focused programme.
    enum Role { CellRole = Qt::UserRole + 1, ShownRole, InViewRole, AtLeftEdgeRole, FocusedRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The cells shown, and a new list of them: maps with at least "index", the programme's index in the
    // row, each index once.
    QVariantList cells() const;
    void setCells(const QVariantList &cells);
    int count() const { return m_shownCount; }
    QAbstractItemModel *source() const { return m_source; }
    void setSource(QAbstractItemModel *source);
    int sourceRow() const { return m_sourceRow; }
    void setSourceRow(int row);
    double scrollX() const { return m_scrollX; }
    void setScrollX(double scrollX);
    double viewWidth() const { return m_viewWidth; }
    void setViewWidth(double width);
    bool active() const { return m_active; }
    void setActive(bool active);
    int focusedIndex() const { return m_focusedIndex; }
    void setFocusedIndex(int index);

    // How far a box's content moves to stay readable at the left edge while the row scrolls under it.
    Q_INVOKABLE static double stickyShift(double scrollX, double boxLeft, double boxWidth, double leftInset, double rightInset);

signals:
    void countChanged();
    void viewChanged();
    void sourceChanged();
    void activeChanged();
    void focusedIndexChanged();

private:
    struct Place {
        double x = 0;
        double width = 0;
        bool inView = false;
        bool atLeftEdge = false;
    };

    static Place spanOf(const QVariantMap &cell);
    // `place` with its flags for the present view.
    Place viewed(Place place, bool shown) const;
    void updateSlot(int slot, const QVariantMap &cell);
    void setShown(int slot, bool shown);
    void setView(double &field, double value);
    void readSource();
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);
    // Works out again which slots are in view, and tells those that changed: a scroll frame costs one
    // pass over the row rather than a binding of every cell.
    void placeInView();
    // Tells the slots that show the programme of `index`.
    void focusChangedAt(int index);

    QList<QVariantMap> m_cells;
    QList<bool> m_shown;
    QList<Place> m_places;
    int m_shownCount = 0;
    QPointer<QAbstractItemModel> m_source;
    QMetaObject::Connection m_sourceChanges;
    int m_sourceRow = -1;
    int m_cellsRole = -1;
    double m_scrollX = 0;
    // The offset set while inactive, followed once active.
    double m_pendingScrollX = 0;
    double m_viewWidth = 0;
    bool m_active = true;
    int m_focusedIndex = -1;
    // A change of the source's cells came while inactive.
    bool m_sourceStale = false;
};
