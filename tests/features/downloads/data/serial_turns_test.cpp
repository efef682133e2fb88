// Turns taken one at a time, in the order asked, also when a section ends before the next waiter has
// run: the turn then passes twice before the last waiter resumes, which must resume it once.
#include "features/downloads/data/serial_turns.h"

#include "task_wait.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QCoro::Task<> section(SerialTurns &turns, QStringList &order, QString name)
{
    const SerialTurns::Turn turn = co_await turns.take();
    order << name;
}

} // namespace

TEST(SerialTurns, SectionsRunInTheOrderAskedAndEachWaiterResumesOnce)
{
    SerialTurns turns;
    QStringList order;
    // The first caller's turn starts at once; it is held by its task until the task goes.
    auto held = std::make_unique<QCoro::Task<SerialTurns::Turn>>(turns.take());
    QCoro::Task<> second = section(turns, order, QStringLiteral("second"));
    QCoro::Task<> third = section(turns, order, QStringLiteral("third"));
    EXPECT_TRUE(order.isEmpty());

    // The second section ends as soon as it runs, so the turn passes again before the third resumes.
    held.reset();
    ::waitFor(std::move(second));
    ::waitFor(std::move(third));
    QCoreApplication::processEvents();
    QTest::qWait(20);
    EXPECT_EQ(order, (QStringList{QStringLiteral("second"), QStringLiteral("third")}));
}

TEST(SerialTurns, AWaiterWhoseTurnsAreFreedGetsATurnThatPassesNothing)
{
    auto turns = std::make_unique<SerialTurns>();
    QStringList order;
    auto held = std::make_unique<QCoro::Task<SerialTurns::Turn>>(turns->take());
    QCoro::Task<> waiting = section(*turns, order, QStringLiteral("waiting"));
    turns.reset();
    ::waitFor(std::move(waiting));
    EXPECT_EQ(order, QStringList{QStringLiteral("waiting")});
}
