/*
 * Checks how page changes reach the subscribers of a route observer. Pushes, pops, replacements
 * and removals go in, and a Recorder writes each callback to a shared log, so both the calls and
 * their order can be compared. The observer also tracks asynchronous teardowns until they have
 * settled. NavigatorRouteBridge drives the same observer from plain lists of page ids.
 */
#include "core/navigation/app_route_observer.h"
#include "core/navigation/navigator_route_bridge.h"
#include "fake_clock.h"
#include "task_wait.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

class Recorder final : public RouteAware {
public:
    explicit Recorder(QStringList &log, QString name) : m_log(log), m_name(std::move(name)) {}
    void didPush() override { m_log.append(m_name + QStringLiteral(".push")); }
    void didPushNext() override { m_log.append(m_name + QStringLiteral(".pushNext")); }
    void didPop() override { m_log.append(m_name + QStringLiteral(".pop")); }
    void didPopNext() override { m_log.append(m_name + QStringLiteral(".popNext")); }

private:
    // Held by reference so that two recorders write into one order of events; the log has to
    // outlive them.
    QStringList &m_log;
    QString m_name;
};

// The addresses of the integers serve as route ids; their values are not used. A copied Pages
// would keep the ids of the original. The false marks the dialog as not being a page.
struct Pages {
    int a = 0, a2 = 0, b = 0, c = 0, dialog = 0;
    Route A{&a}, A2{&a2}, B{&b}, C{&c}, Dialog{&dialog, false};
};

} // namespace

TEST(AppRouteObserver, DialogsChangeNothingAndPagesCoverAndUncover)
{
    AppRouteObserver observer;
    Pages p;
    QStringList log;
    Recorder a(log, QStringLiteral("A")), b(log, QStringLiteral("B"));
    // With no page pushed yet, any route asked about counts as the top one.
    EXPECT_TRUE(observer.isTopPageRoute(p.B));
    observer.didPush(p.A);
    observer.subscribe(&a, p.A);
    // Subscribing reports didPush at once, but a second subscription to the same route adds
    // nothing: the log holds a single A.push.
    observer.subscribe(&a, p.A);
    observer.didPush(p.Dialog);
    observer.didPop(p.Dialog);
    EXPECT_EQ(log, QStringList{QStringLiteral("A.push")});
    observer.didPush(p.B);
    observer.subscribe(&b, p.B);
    observer.didPop(p.B);
    // On a pop the leaving page hears of it before the page it uncovers.
    EXPECT_EQ(log, (QStringList{QStringLiteral("A.push"), QStringLiteral("A.pushNext"), QStringLiteral("B.push"),
                                QStringLiteral("B.pop"), QStringLiteral("A.popNext")}));
    // A is already there, so pushing it again does not add a second entry.
    observer.didPush(p.A);
    EXPECT_EQ(observer.pageCount(), 1);
}

TEST(AppRouteObserver, RemovingOrReplacingLowerAndTopPages)
{
    AppRouteObserver observer;
    Pages p;
    QStringList log;
    Recorder a(log, QStringLiteral("A")), b(log, QStringLiteral("B"));
    observer.didPush(p.A);
    observer.didPush(p.B);
    observer.subscribe(&a, p.A);
    observer.subscribe(&b, p.B);
    // Subscribing has written to the log, so it is emptied to leave just what the replacement
    // causes.
    log.clear();
    // A lower page replaced keeps its place; the top page hears nothing.
    observer.didReplace(p.A2, p.A);
    EXPECT_EQ(log, QStringList{QStringLiteral("A.pop")});
    EXPECT_TRUE(observer.isTopPageRoute(p.B));
    log.clear();
    observer.didReplace(p.C, p.B);
    EXPECT_EQ(log, QStringList{QStringLiteral("B.pop")});
    EXPECT_TRUE(observer.isTopPageRoute(p.C));
    observer.didRemove(p.A2);
    EXPECT_EQ(observer.pageCount(), 1);
    observer.unsubscribe(&a);
    // Unsubscribing twice is allowed, while subscribing to a dialog is an error.
    observer.unsubscribe(&a);
    EXPECT_THROW(observer.subscribe(&a, p.Dialog), std::logic_error);
}

TEST(AppRouteObserver, TeardownsSettleInRegistrationOrderAndFailuresCountAsSettled)
{
    AppRouteObserver observer;
    FakeClock clock;
    // The arguments are copied into the coroutine, but the captured clock lives in the lambda,
    // which is why it is kept in a named variable for as long as the tasks run.
    auto after = [&clock](std::chrono::milliseconds delay, bool fail) -> QCoro::Task<> {
        co_await clock.sleep(delay);
        if (fail)
            throw std::runtime_error("teardown failed");
    };
    auto slow = after(300ms, true);
    auto fast = after(100ms, false);
    observer.registerRouteTeardown(std::move(slow));
    observer.registerRouteTeardown(std::move(fast));
    EXPECT_TRUE(observer.hasPendingRouteTeardown());
    clock.advance(100ms);
    QCoreApplication::processEvents();
    // The fast task is done at 100 ms, but the slow one, registered first, runs until 300 ms.
    EXPECT_TRUE(observer.hasPendingRouteTeardown());
    clock.advance(200ms);
    ::waitFor(observer.pendingRouteTeardown());
    QCoreApplication::processEvents();
    // The slow task ended by throwing, and that counts as settled too, so a failed teardown does
    // not block later navigation.
    EXPECT_FALSE(observer.hasPendingRouteTeardown());
}

TEST(NavigatorRouteBridge, NavigatorPagesBecomePushesAndPops)
{
    AppRouteObserver observer;
    Pages p;
    QStringList log;
    Recorder a(log, QStringLiteral("A"));
    QList<const void *> known;
    // The bridge compares the new ids with known, reports the differences and updates known to
    // match. A missing B therefore becomes a pop, which A hears as popNext.
    NavigatorRouteBridge::sync(observer, known, {p.A.id});
    observer.subscribe(&a, p.A);
    NavigatorRouteBridge::sync(observer, known, {p.A.id, p.B.id});
    NavigatorRouteBridge::sync(observer, known, {p.A.id});
    EXPECT_EQ(log, (QStringList{QStringLiteral("A.push"), QStringLiteral("A.pushNext"), QStringLiteral("A.popNext")}));
    EXPECT_EQ(known, (QList<const void *>{p.A.id}));
}
