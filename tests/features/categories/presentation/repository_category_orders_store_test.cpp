#include "features/categories/data/category_stores_fixture.h"
#include "features/categories/presentation/repository_category_orders_store.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// The category lists' view of the stored orders: positions follow the table, custom names are read
// again after each edit, and a reset clears both.
TEST_F(CategoryStoresTest, TheListsReadTheStoredOrderAndNamesOfTheActiveProfile)
{
    RepositoryCategoryOrdersStore store(*orders, [this] { return std::optional<qint64>(profileId); });
    QSignalSpy changes(&store, &CategoryOrdersStore::changed);
    EXPECT_EQ(store.savedOrder(QStringLiteral("MOVIE")), std::nullopt) << "none while the rows are read";
    ASSERT_TRUE(changes.wait(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.savedOrder(QStringLiteral("MOVIE")) && store.customNames(QStringLiteral("MOVIE")); }, 5000));
    EXPECT_TRUE(store.savedOrder(QStringLiteral("MOVIE"))->isEmpty());

    ::waitFor(store.saveCategoryOrders(QStringLiteral("MOVIE"), {{QStringLiteral("Drame"), 0}, {QStringLiteral("Action"), 1}}, profileId));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.savedOrder(QStringLiteral("MOVIE"))->size() == 2; }, 5000));
    EXPECT_EQ(store.savedOrder(QStringLiteral("MOVIE"))->value(QStringLiteral("Action")), 1);

    ::waitFor(store.setCustomName(QStringLiteral("Action"), QStringLiteral("MOVIE"), QStringLiteral("  Mes films "), profileId));
    EXPECT_EQ(store.customNames(QStringLiteral("MOVIE"))->value(QStringLiteral("Action")), QStringLiteral("Mes films"));

    ::waitFor(store.resetCategoryOrders(QStringLiteral("MOVIE"), profileId));
    EXPECT_TRUE(store.customNames(QStringLiteral("MOVIE"))->isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.savedOrder(QStringLiteral("MOVIE"))->isEmpty(); }, 5000));
    EXPECT_EQ(store.savedOrder(QStringLiteral("SERIES")), std::nullopt) << "each kind is read apart";
}

// A list rebuilt as the save returns (reorder mode left) shows the order it saved, not the table's
// older rows that the watch has not read again yet.
TEST_F(CategoryStoresTest, AnOrderSavedIsReadBackAtOnceAndNeverTheOlderRowsMeanwhile)
{
    RepositoryCategoryOrdersStore store(*orders, [this] { return std::optional<qint64>(profileId); });
    const QString movies = QStringLiteral("MOVIE");
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.savedOrder(movies).has_value() && store.customNames(movies).has_value(); }, 5000));
    const CategoryPositions first{{QStringLiteral("Drame"), 0}, {QStringLiteral("Action"), 1}};
    const CategoryPositions second{{QStringLiteral("Action"), 0}, {QStringLiteral("Drame"), 1}};
    for (const CategoryPositions &saved : {first, second}) {
        // Watched from before the save: the table's read after the write may land before the save returns.
        QList<CategoryPositions> seen;
        bool saveReturned = false;
        QList<CategoryPositions> seenAfterSave;
        const QMetaObject::Connection watch = QObject::connect(&store, &CategoryOrdersStore::changed, [&] {
            const CategoryPositions shown = store.savedOrder(movies).value_or(CategoryPositions());
            seen << shown;
            if (saveReturned)
                seenAfterSave << shown;
        });
        ::waitFor(store.saveCategoryOrders(movies, saved, profileId));
        saveReturned = true;
        EXPECT_EQ(store.savedOrder(movies), saved);
        // The save's own announcement, then the watch's read of the table again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 2; }, 5000)) << "the watch reads the table again";
        for (const CategoryPositions &shown : std::as_const(seenAfterSave))
            EXPECT_EQ(shown, saved);
        EXPECT_EQ(seen.last(), saved);
        QObject::disconnect(watch);
    }
}
