#include "features/home/presentation/home_rail_model.h"

#include "features/home/home_snapshot_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QList<HomeRailCard> movieCards(std::initializer_list<QString> titles)
{
    QList<HomeRailCard> cards;
    qint64 id = 0;
    for (const QString &title : titles)
        cards.append(homeMovieCard(homeMovie(++id, title), {}));
    return cards;
}

} // namespace

TEST(HomeRailModel, AChangedCardUpdatesItsRowAndANewCountResetsTheRail)
{
    HomeRailModel rail(HomeRailKey::popularMovies);
    EXPECT_EQ(rail.status(), HomeRailModel::Loading);
    QSignalSpy resets(&rail, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&rail, &QAbstractItemModel::dataChanged);
    QSignalSpy revisions(&rail, &HomeRailModel::revisionChanged);

    rail.update(HomeRailModel::Items, movieCards({"A", "B", "C"}));
    EXPECT_EQ(rail.count(), 3);
    EXPECT_EQ(rail.status(), HomeRailModel::Items);
    EXPECT_EQ(resets.count(), 1);

    rail.update(HomeRailModel::Items, movieCards({"A", "B2", "C"}));
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(rail.get(1).value("title"), "B2");
    EXPECT_EQ(rail.data(rail.index(1), HomeRailModel::CardRole).toMap().value("title"), "B2");

    const int revisionsBefore = int(revisions.count());
    rail.update(HomeRailModel::Items, movieCards({"A", "B2", "C"}));
    EXPECT_EQ(revisions.count(), revisionsBefore);

    rail.update(HomeRailModel::Empty, {});
    EXPECT_EQ(rail.count(), 0);
    EXPECT_EQ(resets.count(), 2);
    EXPECT_TRUE(rail.card(0).isEmpty());
    EXPECT_TRUE(rail.get(-1).isEmpty());
}
