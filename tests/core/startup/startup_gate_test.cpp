/*
 * Covers the gate that blocks the interface during startup, both as process-wide state with a
 * trace log and as a provider, and the invalidation that rebuilds content holders. Both forms of
 * the gate ignore a state equal to the current one. The runtime state and the trace switch outlive
 * a test, so the first test sets its own starting point and turns tracing off at its end.
 */
#include "core/startup/startup_content_invalidation.h"
#include "core/services/perf_trace.h"
#include "core/startup/startup_gate.h"

#include "fake_clock.h"
#include "log_capture.h"

#include <gtest/gtest.h>

TEST(StartupGateRuntime, LogsOnlyWhenTheStateChanges)
{
    PerfTrace::setEnabled(true);
    // Puts the gate in a known state before the capture starts, so that neither an earlier state
    // nor this call affects the number of lines.
    StartupGateRuntime::applyState(StartupGateState::released());
    LogCapture log;
    const StartupGateState blocking{true, QStringLiteral("  Chargement des chaînes ")};
    StartupGateRuntime::applyState(blocking);
    StartupGateRuntime::applyState(blocking);
    EXPECT_TRUE(StartupGateRuntime::isBlocking());
    StartupGateRuntime::applyState({true, QStringLiteral("Films")});
    StartupGateRuntime::applyState({false, QStringLiteral("   ")});
    EXPECT_FALSE(StartupGateRuntime::isBlocking());

    const QStringList lines = log.linesContaining(QStringLiteral("[PERF][STARTUP_GATE]"));
    // Four states are applied during the capture, but the second repeats the first, which leaves
    // three lines.
    ASSERT_EQ(lines.size(), 3);
    // The spaces around the message are trimmed in the log.
    EXPECT_TRUE(lines[0].endsWith("[PERF][STARTUP_GATE] state=blocking message=\"Chargement des chaînes\""));
    EXPECT_TRUE(lines[1].endsWith("[PERF][STARTUP_GATE] state=blocking message=\"Films\""));
    // A message of spaces alone is empty once trimmed and is logged as "-".
    EXPECT_TRUE(lines[2].endsWith("[PERF][STARTUP_GATE] state=idle message=\"-\""));
    PerfTrace::setEnabled(false);
}

TEST(StartupGateProvider, IsKeptForTheProcessAndStartsReleased)
{
    FakeClock clock;
    ProviderContainer container(clock);
    StartupGateHolder *gate = container.read(startupGateProvider);
    EXPECT_FALSE(gate->isBlocking());
    int changes = 0;
    QObject::connect(gate, &StartupGateHolder::stateChanged, [&] { ++changes; });
    gate->setState({true, QStringLiteral("Films")});
    gate->setState({true, QStringLiteral("Films")});
    EXPECT_EQ(changes, 1);

    // Takes a subscription and drops it at once, then lets pending events run, so a provider that
    // is disposed when unused would lose its holder here. The same pointer and headline show that
    // this one is kept.
    container.listen(startupGateProvider).reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(container.read(startupGateProvider), gate);
    EXPECT_EQ(gate->headline(), QStringLiteral("Films"));
}

TEST(StartupContentInvalidation, RebuildsTheGivenHoldersInTheirOrder)
{
    FakeClock clock;
    ProviderContainer container(clock);
    QStringList disposed;
    // Makes a builder whose holder adds its name to the list when disposed, which turns the order
    // of disposal into something to compare.
    const auto holderNamed = [&](const QString &name) {
        return [&disposed, name](ProviderRef &ref) {
            ref.onDispose([&disposed, name] { disposed << name; });
            return std::make_unique<QObject>();
        };
    };
    const Provider<QObject> channels(holderNamed(QStringLiteral("channels")));
    const Provider<QObject> movies(holderNamed(QStringLiteral("movies")));
    const ProviderFamily<QObject, int> series(
        [&](ProviderRef &ref, const int &group) { return holderNamed(QStringLiteral("series %1").arg(group))(ref); });
    // The subscriptions keep the holders in use, so each one is rebuilt after being invalidated.
    auto watchingChannels = container.listen(channels);
    auto watchingMovies = container.listen(movies);
    auto watchingSeries1 = container.listen(series, 1);
    auto watchingSeries2 = container.listen(series, 2);

    invalidateProviders(container, {&series, &channels, &movies});
    // The family is named first, and both its members go before the next provider in the list, in
    // the order they were created.
    EXPECT_EQ(disposed, QStringList({"series 1", "series 2", "channels", "movies"}));
    EXPECT_NE(watchingSeries2.holder(), nullptr);

    invalidateStartupContentProviders(container);
    // None of the four holders belongs to the app's startup content, so the count stays at 4.
    EXPECT_EQ(disposed.size(), 4);
}
