/*
 * Drives the offline mode controller with two scripted services, one reporting connection kinds
 * and one answering host lookups, so no real network is needed. Detection reads the kinds first
 * and asks for the host only if they show no connection, while entering and leaving offline mode
 * by hand goes round both. The resulting status is also visible through the free function
 * offlineModeActive(). News of a returning connection takes a separate path, through the streams
 * from watchConnectivityReturn(), and leaves the status alone.
 */
#include "features/offline/providers/offline_mode_controller.h"

#include "task_wait.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

using Kinds = QList<ConnectionKind>;

class ScriptedConnectivity final : public ConnectivityService {
public:
    Kinds kinds;
    bool fails = false;
    QCoro::Task<Kinds> checkConnectivity() override
    {
        // Thrown inside a coroutine, the exception is kept in the task and reaches the controller
        // when it awaits the result.
        if (fails)
            throw std::runtime_error("no network information");
        co_return Kinds(kinds);
    }
};

// Ignores the host name and the timeout; the count shows whether the controller asked at all.
class ScriptedLookup final : public HostLookup {
public:
    bool resolves_ = false;
    int lookups = 0;
    QCoro::Task<bool> resolves(QString, std::chrono::milliseconds) override
    {
        ++lookups;
        co_return resolves_;
    }
};

// The services are shared with the controller, so a test can change their answers after it has
// been built. They are declared first because the controller's initialiser uses them.
struct Fixture {
    std::shared_ptr<ScriptedConnectivity> connectivity = std::make_shared<ScriptedConnectivity>();
    std::shared_ptr<ScriptedLookup> lookup = std::make_shared<ScriptedLookup>();
    OfflineModeController controller{connectivity, lookup, [] { return QStringLiteral("backend.test"); }};
};

} // namespace

TEST(OfflineModeController, DetectionAsksTheBackendHostOnlyWhenNoConnectionIsReported)
{
    struct Case {
        const char *name;
        Kinds kinds;
        bool hostResolves;
        OfflineStatus status;
        int lookups;
    };
    // A reported connection is taken at its word, even without internet, and needs no lookup. One
    // real kind beside none is enough for that; otherwise the lookup decides.
    const std::vector<Case> cases = {
        {"wifi without internet", {ConnectionKind::wifi}, false, OfflineStatus::online, 0},
        {"none but the host resolves", {ConnectionKind::none}, true, OfflineStatus::online, 1},
        {"an empty list counts as none", {}, false, OfflineStatus::offline, 1},
        {"none and the host does not resolve", {ConnectionKind::none}, false, OfflineStatus::offline, 1},
        {"none and ethernet", {ConnectionKind::none, ConnectionKind::ethernet}, false, OfflineStatus::online, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.connectivity->kinds = c.kinds;
        f.lookup->resolves_ = c.hostResolves;
        EXPECT_EQ(f.controller.state().status, OfflineStatus::unknown);
        EXPECT_FALSE(offlineModeActive()) << "unknown behaves as online";
        ::waitFor(f.controller.detectInitial());
        EXPECT_EQ(f.controller.state().status, c.status);
        EXPECT_FALSE(f.controller.state().manualBypass);
        EXPECT_EQ(f.controller.state().bypassSource, OfflineBypassSource::autoDetect);
        EXPECT_EQ(f.lookup->lookups, c.lookups);
        EXPECT_EQ(offlineModeActive(), c.status == OfflineStatus::offline);
        // offlineModeActive() is not part of the fixture, and the next case expects it to be false
        // before detection.
        f.controller.setOnline();
    }
}

TEST(OfflineModeController, AFailingConnectivityQueryLeavesTheApplicationOnline)
{
    Fixture f;
    f.connectivity->fails = true;
    // Starts from offline with a bypass set, so that the failed detection has a status to change
    // and fields to preserve.
    f.controller.forceOffline(OfflineBypassSource::splash);
    ::waitFor(f.controller.detectInitial());
    EXPECT_EQ(f.controller.state().status, OfflineStatus::online);
    EXPECT_TRUE(f.controller.state().manualBypass) << "the bypass fields keep their values";
    EXPECT_EQ(f.controller.state().bypassSource, OfflineBypassSource::splash);
    EXPECT_FALSE(offlineModeActive());
}

TEST(OfflineModeController, TheUserEntersOfflineModeByHandAndReturnsOnlineWithoutACheck)
{
    Fixture f;
    QSignalSpy writes(&f.controller, &OfflineModeController::stateChanged);
    f.controller.forceOffline(OfflineBypassSource::healthCheck);
    EXPECT_TRUE(offlineModeActive());
    EXPECT_TRUE(f.controller.state().manualBypass);
    EXPECT_EQ(f.controller.state().bypassSource, OfflineBypassSource::healthCheck);
    f.controller.forceOffline(OfflineBypassSource::healthCheck);
    // The spy counts both calls, although the second sets the values already there.
    EXPECT_EQ(writes.size(), 2) << "every write notifies, even one that changes nothing";

    // With no connection reported and a lookup that does not resolve, a check would end in
    // offline; setOnline() must therefore not make one.
    f.connectivity->kinds = {ConnectionKind::none};
    f.controller.setOnline();
    EXPECT_FALSE(offlineModeActive());
    EXPECT_EQ(f.controller.state().status, OfflineStatus::online);
    EXPECT_FALSE(f.controller.state().manualBypass);
    EXPECT_EQ(f.controller.state().bypassSource, OfflineBypassSource::returnOnline);
}

TEST(OfflineModeController, AReturningConnectionIsReportedOncePerChangeAndNeverChangesTheStatus)
{
    Fixture f;
    f.controller.forceOffline(OfflineBypassSource::splash);
    ConnectivityReturnStream *first = f.controller.watchConnectivityReturn();
    QSignalSpy firstReturns(first, &ConnectivityReturnStream::returned);
    QSignalSpy firstClosed(first, &ConnectivityReturnStream::closed);

    emit f.connectivity->changed({ConnectionKind::none});
    EXPECT_EQ(firstReturns.size(), 0) << "none alone is no connection";
    // Wifi beside none counts as a connection. The repeat below is the same state again and adds
    // no signal.
    emit f.connectivity->changed({ConnectionKind::none, ConnectionKind::wifi});
    emit f.connectivity->changed({ConnectionKind::none, ConnectionKind::wifi});
    EXPECT_EQ(firstReturns.size(), 1) << "the same report twice counts once";
    EXPECT_TRUE(f.controller.isOffline()) << "the application never leaves offline mode by itself";

    ConnectivityReturnStream *second = f.controller.watchConnectivityReturn();
    QSignalSpy secondReturns(second, &ConnectivityReturnStream::returned);
    EXPECT_EQ(firstClosed.size(), 1) << "a new watch ends the previous stream";
    emit f.connectivity->changed({ConnectionKind::ethernet});
    // The replaced stream stays at one, so the ethernet report reaches only the new one.
    EXPECT_EQ(firstReturns.size(), 1);
    EXPECT_EQ(secondReturns.size(), 1);
}
