// A grid drawn as a list of rows keeps its rows while the cards change: appended films fill the last
// row and add rows, a changed card changes its row only, and only another column count lays every row
// out again.
#include "shared/widgets/cards/card_rows_model.h"
#include "shared/widgets/cards/media_card_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Card = MediaCardListModel::Card;

// Titles depend on prefix and number alone, so lists of different lengths agree on the cards they
// share: going from films(7) to films(12) leaves cards 0 to 6 equal.
std::vector<Card> films(int count, const QString &prefix = QStringLiteral("Film"))
{
    std::vector<Card> list;
    for (int n = 0; n < count; ++n)
        list.push_back({.title = prefix + QLatin1Char(' ') + QString::number(n)});
    return list;
}

// Each row's titles, read through the roles a row delegate binds to.
QList<QStringList> shownRows(const CardRowsModel &rows)
{
    QList<QStringList> shown;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QModelIndex at = rows.index(row);
        QStringList titles;
        for (const QVariant &card : rows.data(at, CardRowsModel::CardsRole).toList())
            titles << card.toMap().value(QStringLiteral("title")).toString();
        // FirstRole has to be the source index of the row's first card: with three columns, row 2
        // starts at card 6.
        EXPECT_EQ(rows.data(at, CardRowsModel::FirstRole).toInt(), row * rows.columns());
        shown << titles;
    }
    return shown;
}

// Works out the layout without the model. A row opens at each multiple of columns, so four cards
// in threes give one row of three and one of one. Index 0 opens the first row, which is what makes
// last() valid; columns must not be zero.
QList<QStringList> expectedRows(const std::vector<Card> &cards, int columns)
{
    QList<QStringList> rows;
    for (size_t card = 0; card < cards.size(); ++card) {
        if (card % size_t(columns) == 0)
            rows.append(QStringList());
        rows.last() << cards[card].title;
    }
    return rows;
}

// A range of rows a signal named, first to last.
using Range = std::pair<int, int>;

// Reads two signal shapes. dataChanged starts with the top-left and bottom-right indexes;
// rowsInserted and rowsRemoved start with the parent index, followed by the first and last row as
// ints.
std::vector<Range> ranges(const QSignalSpy &spy)
{
    std::vector<Range> found;
    for (const QList<QVariant> &call : spy) {
        // Argument 1 tells the shapes apart, being an index in one and an int in the other. The
        // parent in argument 0 is also invalid for the top-level rows of a list.
        if (call.value(0).canConvert<QModelIndex>() && call.value(1).canConvert<QModelIndex>() && call.value(0).value<QModelIndex>().isValid())
            found.emplace_back(call.value(0).value<QModelIndex>().row(), call.value(1).value<QModelIndex>().row());
        else
            found.emplace_back(call.value(1).toInt(), call.value(2).toInt());
    }
    return found;
}

// before and after count cards, while the ranges count rows, inclusive at both ends and in the
// order the signals came.
struct Change {
    const char *name;
    int before;
    int after;
    std::vector<Range> inserted;
    std::vector<Range> removed;
    std::vector<Range> changed;
};

class CardRowsModelChange : public ::testing::TestWithParam<Change> {};

} // namespace

TEST_P(CardRowsModelChange, SaysWhichRowsArriveLeaveOrShowOtherCards)
{
    const Change &change = GetParam();
    MediaCardListModel cards;
    cards.update(films(change.before));
    // Declared after cards and so destroyed before it: the source outlives the model that reads
    // from it.
    CardRowsModel rows;
    rows.setColumns(3);
    rows.setSource(&cards);
    // The tester checks the item model contract as signals arrive. In Fatal mode a breach ends the
    // process through qFatal instead of failing one expectation.
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The spies start after the first fill, so they record the second update alone.
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);

    cards.update(films(change.after));

    EXPECT_EQ(shownRows(rows), expectedRows(films(change.after), 3));
    EXPECT_EQ(ranges(inserted), change.inserted);
    EXPECT_EQ(ranges(removed), change.removed);
    EXPECT_EQ(ranges(changed), change.changed);
    EXPECT_EQ(reset.count(), 0) << "the list keeps its rows, its position and its focus";
}

// Worked in threes: 7 cards make rows of 3, 3 and 1, so going to 12 fills row 2 (a change) and
// adds row 3 (an insert). From 8 to 4, row 2 leaves and row 1 shrinks from three cards to one.
// From 6 to 9 the old rows were already full, so none of them reports a change.
INSTANTIATE_TEST_SUITE_P(
    Cards, CardRowsModelChange,
    ::testing::Values(Change{"a page fills the last row and adds rows", 7, 12, {{3, 3}}, {}, {{2, 2}}},
                      Change{"a page of whole rows after whole rows", 6, 9, {{2, 2}}, {}, {}},
                      Change{"the first cards of an empty list", 0, 4, {{0, 1}}, {}, {}},
                      Change{"fewer cards empty the last row and shorten another", 8, 4, {}, {{2, 2}}, {{1, 1}}},
                      Change{"every card gone", 5, 0, {}, {{0, 1}}, {}}),
    [](const ::testing::TestParamInfo<Change> &info) {
        std::string name = info.param.name;
        // gtest does not accept spaces in the name of a parameterized test.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(CardRowsModel, AChangedCardChangesItsRowOnly)
{
    MediaCardListModel cards;
    cards.update(films(9));
    CardRowsModel rows;
    rows.setColumns(3);
    rows.setSource(&cards);
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);

    std::vector<Card> marked = films(9);
    // In threes, card 4 is in row 1 at place 1 (4 / 3 = 1, 4 % 3 = 1), hence the single range {1,
    // 1}. Card 3 at place 0 of the same row has to stay unmarked.
    marked[4].watched = true;
    cards.update(marked);

    ASSERT_EQ(ranges(changed), (std::vector<Range>{{1, 1}}));
    const QVariantList middle = rows.data(rows.index(1), CardRowsModel::CardsRole).toList();
    EXPECT_TRUE(middle.value(1).toMap().value(QStringLiteral("watched")).toBool());
    EXPECT_FALSE(middle.value(0).toMap().value(QStringLiteral("watched")).toBool());
}

TEST(CardRowsModel, AnotherColumnCountOrANewListLaysTheRowsOutAgain)
{
    MediaCardListModel cards;
    cards.update(films(10));
    CardRowsModel rows;
    rows.setSource(&cards);
    // Started after setSource, so the one reset counted below belongs to the column change.
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);

    rows.setColumns(4);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(shownRows(rows), expectedRows(films(10), 4));

    // A count below one would divide by nothing: one card a row.
    rows.setColumns(0);
    EXPECT_EQ(rows.columns(), 1);
    EXPECT_EQ(rows.rowCount(), 10);

    // With four columns back in place, the five new titles have to appear as rows of four and one,
    // with none of the ten earlier films left.
    rows.setColumns(4);
    cards.reset(films(5, QStringLiteral("Drama")));
    EXPECT_EQ(shownRows(rows), expectedRows(films(5, QStringLiteral("Drama")), 4));
}
