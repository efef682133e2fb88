// The card grids keep their rows while a list changes: what arrives, leaves or changes says so row by
// row, so a grid keeps its position and focus.
#include "shared/widgets/cards/media_card_list_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Card = MediaCardListModel::Card;

// Only the title is set and the other fields keep their defaults, so two cards with the same title
// hold the same values.
std::vector<Card> cards(std::initializer_list<const char *> titles)
{
    std::vector<Card> list;
    for (const char *title : titles)
        list.push_back({.title = QString::fromUtf8(title)});
    return list;
}

// Reads through data() and TitleRole, as a view would, so the role is tested along with the stored
// order.
QStringList titles(const MediaCardListModel &model)
{
    QStringList list;
    for (int row = 0; row < model.count(); ++row)
        list << model.data(model.index(row), MediaCardListModel::TitleRole).toString();
    return list;
}

// The three numbers count signals, not rows: two cards that arrive together as one range count as
// 1.
struct Change {
    const char *name;
    std::vector<Card> before;
    std::vector<Card> after;
    int inserted;
    int removed;
    int changed;
};

class MediaCardListModelUpdate : public ::testing::TestWithParam<Change> {};

} // namespace

TEST_P(MediaCardListModelUpdate, SaysRowByRowWhatArrivedLeftOrChanged)
{
    const Change &change = GetParam();
    MediaCardListModel model;
    model.update(change.before);
    // The first update runs before the spies exist, so filling the model with before is not
    // counted.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.update(change.after);

    // The counts alone could be right with rows in the wrong places, so the final titles are
    // compared as well.
    QStringList expected;
    for (const Card &card : change.after)
        expected << card.title;
    EXPECT_EQ(titles(model), expected);
    EXPECT_EQ(inserted.count(), change.inserted);
    EXPECT_EQ(removed.count(), change.removed);
    EXPECT_EQ(changed.count(), change.changed);
    EXPECT_EQ(reset.count(), 0);
}

// Cards are compared by position. In RetitledAndGrown row 0 turns from A to X, which is a change
// and not a removal plus an insert, and C is the one insert. NextPage adds C and D in a single
// insert, and Emptied drops both rows in a single removal.
INSTANTIATE_TEST_SUITE_P(
    Lists, MediaCardListModelUpdate,
    ::testing::Values(Change{"NextPage", cards({"A", "B"}), cards({"A", "B", "C", "D"}), 1, 0, 0},
                      Change{"SameCards", cards({"A", "B"}), cards({"A", "B"}), 0, 0, 0},
                      Change{"OneRetitled", cards({"A", "B", "C"}), cards({"A", "X", "C"}), 0, 0, 1},
                      Change{"RetitledAndGrown", cards({"A", "B"}), cards({"X", "B", "C"}), 1, 0, 1},
                      Change{"Shrunk", cards({"A", "B", "C"}), cards({"A"}), 0, 1, 0},
                      Change{"Emptied", cards({"A", "B"}), {}, 0, 1, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MediaCardListModel, AMarkChangesItsRowInPlace)
{
    MediaCardListModel model;
    std::vector<Card> list = cards({"A", "B"});
    model.update(list);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // The titles stay the same and only watched differs, so an update that compared titles alone
    // would report nothing here.
    list[1].watched = true;
    model.update(list);

    // An assertion and not an expectation: without a recorded signal, at(0) on the next line would
    // be out of range.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_TRUE(model.data(model.index(1), MediaCardListModel::WatchedRole).toBool());
    EXPECT_FALSE(model.data(model.index(0), MediaCardListModel::WatchedRole).toBool());
}
