/*
 * Tests the store that category lists read from, placed over the orders repository of the shared
 * fixture. Reads answer at once with what the store holds, which is no value until a kind has been
 * loaded, while edits return tasks to wait for. A new order reaches readers some time after its
 * edit, so the test polls for it.
 */
#include "category_stores_fixture.h"
#include "shared/widgets/categories/repository_category_orders_store.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// The category lists' view of the stored orders: positions follow the table, custom names are read
// again after each edit, and a reset clears both.
TEST_F(CategoryStoresTest, TheListsReadTheStoredOrderAndNamesOfTheActiveProfile)
{
    RepositoryCategoryOrdersStore store(*orders, [this] { return std::optional<qint64>(profileId); });
    // The spy is connected before the first read, so the signal that follows the load cannot be
    // missed.
    QSignalSpy changes(&store, &CategoryOrdersStore::changed);
    EXPECT_EQ(store.savedOrder(QStringLiteral("MOVIE")), std::nullopt) << "none while the rows are read";
    ASSERT_TRUE(changes.wait(5000));
    // One signal does not prove that both the order and the names have arrived, so both are
    // awaited before either is dereferenced.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.savedOrder(QStringLiteral("MOVIE")) && store.customNames(QStringLiteral("MOVIE")); }, 5000));
    EXPECT_TRUE(store.savedOrder(QStringLiteral("MOVIE"))->isEmpty());

    ::waitFor(store.saveCategoryOrders(QStringLiteral("MOVIE"), {{QStringLiteral("Drame"), 0}, {QStringLiteral("Action"), 1}}, profileId));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.savedOrder(QStringLiteral("MOVIE"))->size() == 2; }, 5000));
    EXPECT_EQ(store.savedOrder(QStringLiteral("MOVIE"))->value(QStringLiteral("Action")), 1);

    ::waitFor(store.setCustomName(QStringLiteral("Action"), QStringLiteral("MOVIE"), QStringLiteral("  Mes films "), profileId));
    // No polling here: the names must already be up to date when the edit's task ends.
    EXPECT_EQ(store.customNames(QStringLiteral("MOVIE"))->value(QStringLiteral("Action")), QStringLiteral("Mes films"));

    ::waitFor(store.resetCategoryOrders(QStringLiteral("MOVIE"), profileId));
    EXPECT_TRUE(store.customNames(QStringLiteral("MOVIE"))->isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.savedOrder(QStringLiteral("MOVIE"))->isEmpty(); }, 5000));
    EXPECT_EQ(store.savedOrder(QStringLiteral("SERIES")), std::nullopt) << "each kind is read apart";
}
