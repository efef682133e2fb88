// A row's cells follow a new list by handing the slots of the cells that leave to those that enter, so
// that a scroll builds and drops as few items as it can, and their titles stay readable while the row
// scrolls.
#include "features/tv_guide/presentation/tv_guide_row_cells.h"

#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

QVariantMap cell(int index, const QString &title = QString())
{
    return {{QStringLiteral("index"), index}, {QStringLiteral("title"), title.isEmpty() ? QString::number(index) : title}};
}

QVariantList cellsOf(std::initializer_list<int> indexes)
{
    QVariantList cells;
    for (const int index : indexes)
        cells.append(cell(index));
    return cells;
}

// The programme index each slot shows, slot by slot, -1 for a hidden slot.
QList<int> indexesOf(const TvGuideRowCells &model)
{
    QList<int> indexes;
    for (int row = 0; row < model.rowCount(); ++row)
        indexes.append(model.data(model.index(row), TvGuideRowCells::ShownRole).toBool()
                           ? model.data(model.index(row), TvGuideRowCells::CellRole).toMap().value(QStringLiteral("index")).toInt()
                           : -1);
    return indexes;
}

struct Changes {
    explicit Changes(TvGuideRowCells &model)
        : inserted(&model, &QAbstractItemModel::rowsInserted)
        , removed(&model, &QAbstractItemModel::rowsRemoved)
        , updated(&model, &QAbstractItemModel::dataChanged)
        , reset(&model, &QAbstractItemModel::modelReset)
    {
    }
    // The rows each insertion or removal covered, first to last.
    static QList<QPair<int, int>> spans(const QSignalSpy &spy)
    {
        QList<QPair<int, int>> spans;
        for (const QList<QVariant> &call : spy)
            spans.append({call.at(1).toInt(), call.at(2).toInt()});
        return spans;
    }
    QList<int> updatedRows() const
    {
        QList<int> rows;
        for (const QList<QVariant> &call : updated)
            rows.append(call.at(0).toModelIndex().row());
        return rows;
    }
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy updated;
    QSignalSpy reset;
};

TEST(TvGuideRowCells, AScrollHandsTheSlotsOfTheCellsThatLeaveToThoseThatEnter)
{
    TvGuideRowCells model;
    model.setCells(cellsOf({1, 2, 3, 4}));
    Changes changes(model);
    model.setCells(cellsOf({3, 4, 5, 6, 40}));
    EXPECT_EQ(indexesOf(model), (QList<int>{5, 6, 3, 4, 40}));
    EXPECT_EQ(changes.updatedRows(), (QList<int>{0, 1})) << "kept cells are not touched";
    EXPECT_EQ(Changes::spans(changes.inserted), (QList<QPair<int, int>>{{4, 4}})) << "only the cell without a free slot is built";
    EXPECT_EQ(changes.removed.count(), 0);
    EXPECT_EQ(changes.reset.count(), 0);

    // Fewer cells than slots: the leftover slots wait hidden, and a cell that comes back finds its own.
    model.setCells(cellsOf({3, 41}));
    EXPECT_EQ(indexesOf(model), (QList<int>{41, -1, 3, -1, -1}));
    EXPECT_EQ(model.count(), 2);
    EXPECT_EQ(model.cells(), cellsOf({41, 3}));
    changes.inserted.clear();
    model.setCells(cellsOf({3, 5, 6, 40, 41, 42}));
    EXPECT_EQ(indexesOf(model), (QList<int>{41, 6, 3, 5, 40, 42}));
    EXPECT_EQ(Changes::spans(changes.inserted), (QList<QPair<int, int>>{{5, 5}})) << "only the sixth cell is built";
    EXPECT_EQ(changes.removed.count(), 0) << "no slot is dropped";
    EXPECT_EQ(changes.reset.count(), 0);
}

TEST(TvGuideRowCells, AChangedCellIsUpdatedInPlaceAndAnEmptyListClearsTheRow)
{
    TvGuideRowCells model;
    model.setCells(cellsOf({2, 3, 4}));
    Changes changes(model);
    QVariantList cells = cellsOf({2, 3, 4});
    cells[1] = cell(3, QStringLiteral("Now with a bell"));
    model.setCells(cells);
    ASSERT_EQ(changes.updated.count(), 1);
    EXPECT_EQ(changes.updated.first().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(model.data(model.index(1), TvGuideRowCells::CellRole).toMap().value(QStringLiteral("title")).toString(),
              QStringLiteral("Now with a bell"));
    EXPECT_EQ(changes.inserted.count() + changes.removed.count(), 0);

    model.setCells({});
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(indexesOf(model), (QList<int>{-1, -1, -1}));
    EXPECT_EQ(changes.removed.count(), 0);
}

QVariantMap placedCell(int index, double x, double width)
{
    QVariantMap placed = cell(index);
    placed.insert(QStringLiteral("x"), x);
    placed.insert(QStringLiteral("width"), width);
    return placed;
}

// The indexes of the cells in view, "<" after one that starts left of the scroll offset; in order.
QStringList viewOf(const TvGuideRowCells &model)
{
    QStringList view;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex slot = model.index(row);
        if (!model.data(slot, TvGuideRowCells::InViewRole).toBool())
            continue;
        view.append(QString::number(model.data(slot, TvGuideRowCells::CellRole).toMap().value(QStringLiteral("index")).toInt())
                    + (model.data(slot, TvGuideRowCells::AtLeftEdgeRole).toBool() ? QStringLiteral("<") : QString()));
    }
    view.sort();
    return view;
}

TEST(TvGuideRowCells, OnlyTheCellsThatMeetTheVisibleHoursAreInViewAndAScrollTellsOnlyThoseThatChange)
{
    TvGuideRowCells model;
    model.setViewWidth(500);
    // Cells of 240 pixels from 0 on; the view spans 500 pixels from the scroll offset.
    model.setCells({placedCell(0, 0, 240), placedCell(1, 240, 240), placedCell(2, 480, 240), placedCell(3, 720, 240)});
    const struct {
        double scrollX;
        QStringList view;
    } cases[] = {
        {0, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}},
        // A cell that starts at the view's end is out, one that ends at the offset too.
        {220, {QStringLiteral("0<"), QStringLiteral("1"), QStringLiteral("2")}},
        {240, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {250, {QStringLiteral("1<"), QStringLiteral("2"), QStringLiteral("3")}},
        {719, {QStringLiteral("2<"), QStringLiteral("3")}},
    };
    for (const auto &c : cases) {
        model.setScrollX(c.scrollX);
        EXPECT_EQ(viewOf(model), c.view) << c.scrollX;
    }

    // A scroll that neither brings a cell in nor takes one out touches no slot.
    Changes changes(model);
    model.setScrollX(700);
    EXPECT_EQ(changes.updated.count(), 0);
    // A slot handed a cell further on follows its place, and a hidden slot is never in view.
    model.setCells({placedCell(3, 720, 240), placedCell(4, 960, 240)});
    EXPECT_EQ(viewOf(model), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    model.setScrollX(0);
    EXPECT_TRUE(viewOf(model).isEmpty());
}

// The programme index of each slot that holds the focus.
QList<int> focusedOf(const TvGuideRowCells &model)
{
    QList<int> focused;
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.data(model.index(row), TvGuideRowCells::FocusedRole).toBool())
            focused.append(model.data(model.index(row), TvGuideRowCells::CellRole).toMap().value(QStringLiteral("index")).toInt());
    return focused;
}

// The slots told that they took or lost the focus.
QList<int> focusToldTo(const Changes &changes)
{
    QList<int> rows;
    for (const QList<QVariant> &call : changes.updated)
        if (call.at(2).value<QList<int>>().contains(TvGuideRowCells::FocusedRole))
            rows.append(call.at(0).toModelIndex().row());
    return rows;
}

TEST(TvGuideRowCells, AMoveOfTheFocusTellsOnlyTheSlotsItLeavesAndEnters)
{
    TvGuideRowCells model;
    model.setCells(cellsOf({1, 2, 3, 4}));
    EXPECT_TRUE(focusedOf(model).isEmpty());
    {
        Changes changes(model);
        model.setFocusedIndex(2);
        EXPECT_EQ(focusedOf(model), QList<int>{2});
        EXPECT_EQ(focusToldTo(changes), QList<int>{1});
    }
    // The slot it enters is told before the one it leaves.
    {
        Changes changes(model);
        model.setFocusedIndex(3);
        EXPECT_EQ(focusedOf(model), QList<int>{3});
        EXPECT_EQ(focusToldTo(changes), (QList<int>{2, 1}));
    }
    // A focused programme out of the list shows nowhere until a slot takes it, which is told so, as
    // the slot that hands it on.
    model.setFocusedIndex(9);
    EXPECT_TRUE(focusedOf(model).isEmpty());
    {
        Changes changes(model);
        model.setCells(cellsOf({2, 3, 4, 9}));
        EXPECT_EQ(focusedOf(model), QList<int>{9});
        EXPECT_EQ(focusToldTo(changes), QList<int>{0});
    }
    {
        Changes changes(model);
        model.setCells(cellsOf({2, 3, 4, 5}));
        EXPECT_TRUE(focusedOf(model).isEmpty());
        EXPECT_EQ(focusToldTo(changes), QList<int>{0});
    }
    // No focus in the row: no slot holds it.
    model.setFocusedIndex(-1);
    EXPECT_TRUE(focusedOf(model).isEmpty());
}

TEST(TvGuideRowCells, ARowOfASourceFollowsItsOwnCellsAndThoseOfTheRowItIsMovedTo)
{
    constexpr int kCellsRole = Qt::UserRole + 7;
    constexpr int kOtherRole = Qt::UserRole + 8;
    QStandardItemModel rows;
    rows.setItemRoleNames({{kCellsRole, "cells"}, {kOtherRole, "other"}});
    for (const QVariantList &cells : {cellsOf({1, 2}), cellsOf({7})}) {
        auto *item = new QStandardItem;
        item->setData(cells, kCellsRole);
        rows.appendRow(item);
    }
    TvGuideRowCells model;
    model.setSource(&rows);
    model.setSourceRow(0);
    EXPECT_EQ(model.cells(), cellsOf({1, 2}));

    // Another row's change, or another role's, is not read; the row's own is.
    Changes changes(model);
    rows.item(1)->setData(cellsOf({8}), kCellsRole);
    rows.item(0)->setData(QStringLiteral("x"), kOtherRole);
    EXPECT_EQ(changes.updated.count(), 0);
    rows.item(0)->setData(cellsOf({2, 3}), kCellsRole);
    EXPECT_EQ(indexesOf(model), (QList<int>{3, 2}));

    // A row reused for another one shows that one's cells.
    model.setSourceRow(1);
    EXPECT_EQ(indexesOf(model), (QList<int>{8, -1}));
}

TEST(TvGuideRowCells, ARowOutOfSightCatchesUpWithItsSourceAndTheScrollOnlyOnceItShows)
{
    constexpr int kCellsRole = Qt::UserRole + 7;
    QStandardItemModel rows;
    rows.setItemRoleNames({{kCellsRole, "cells"}});
    for (const QVariantList &cells : {QVariantList{placedCell(0, 0, 240), placedCell(1, 240, 240)}, QVariantList{placedCell(5, 0, 240)}}) {
        auto *item = new QStandardItem;
        item->setData(cells, kCellsRole);
        rows.appendRow(item);
    }
    TvGuideRowCells model;
    model.setViewWidth(500);
    model.setSource(&rows);
    model.setSourceRow(0);
    model.setActive(false);

    // A row reused for another channel reads that one's cells at once, to come in ready.
    model.setSourceRow(1);
    EXPECT_EQ(indexesOf(model), (QList<int>{5, -1}));
    model.setSourceRow(0);
    EXPECT_EQ(indexesOf(model), (QList<int>{0, 1}));

    Changes changes(model);
    rows.item(0)->setData(QVariantList{placedCell(1, 240, 240), placedCell(2, 480, 240)}, kCellsRole);
    model.setScrollX(250);
    EXPECT_EQ(changes.updated.count(), 0) << "nothing is told while out of sight";
    EXPECT_EQ(model.scrollX(), 0);
    EXPECT_EQ(viewOf(model), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));

    QSignalSpy scrolled(&model, &TvGuideRowCells::viewChanged);
    model.setActive(true);
    EXPECT_EQ(model.scrollX(), 250);
    EXPECT_EQ(scrolled.count(), 1);
    EXPECT_EQ(viewOf(model), (QStringList{QStringLiteral("1<"), QStringLiteral("2")}));

    // Shown, it follows every change again.
    rows.item(0)->setData(QVariantList{placedCell(2, 480, 240)}, kCellsRole);
    EXPECT_EQ(viewOf(model), (QStringList{QStringLiteral("2")}));
}

TEST(TvGuideRowCells, ATitleFollowsTheLeftEdgeUntilTooLittleOfItsCellRemains)
{
    // A 600-pixel cell at 1000 with the insets of a cell without a bell (8, 6) has 530 pixels of room.
    const struct {
        double scrollX;
        double rightInset;
        double shift;
    } cases[] = {
        {900, 6, 0},
        {1000, 6, 0},
        {1200, 6, 200},
        {1530, 6, 530},
        {1531, 6, 600},
        // The bell's inset leaves less room.
        {1520, 20, 600},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TvGuideRowCells::stickyShift(c.scrollX, 1000, 600, 8, c.rightInset), c.shift) << c.scrollX;
    // A cell with no room beside its insets keeps its title where it is.
    EXPECT_DOUBLE_EQ(TvGuideRowCells::stickyShift(1050, 1000, 60, 8, 6), 0);
}

} // namespace
