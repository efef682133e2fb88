// A row's cells follow a new list by handing the slots of the cells that leave to those that enter, so
// that a scroll builds and drops as few items as it can, and their titles stay readable while the row
// scrolls.
#include "features/epg/presentation/tv_guide/tv_guide_row_cells.h"

#include <QSignalSpy>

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
