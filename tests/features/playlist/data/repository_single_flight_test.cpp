/*
 * Checks three helpers that keep source work from being done twice or out of order: operations
 * shared by key, a fetch queue per source, and the stored list of server copies waiting to be
 * retired. The asynchronous tests start coroutines that stop at a `ManualGate`, then open the
 * gates in a chosen order, so overlap and completion order are fixed by the test and not by
 * timing. The replacement tests work on an in-memory preference store and compare its raw strings.
 */
#include "core/concurrency/shared_task.h"
#include "features/playlist/data/playlist_server_replacements.h"
#include "features/playlist/data/xtream/xtream_fetch_queue.h"

#include "core/storage/in_memory_preferences_store.h"

#include "manual_gate.h"
#include "task_wait.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Counts the run before waiting at the gate, so `runs` tells how many operations were started,
// even while none has finished.
QCoro::Task<int> valueAfter(ManualGate &gate, int value, int &runs)
{
    ++runs;
    co_await gate;
    co_return value;
}

QCoro::Task<int> failureAfter(ManualGate &gate)
{
    co_await gate;
    throw std::runtime_error("portal down");
}

// Notes its id before it may throw, so a failing fetch still shows its place in the order.
QCoro::Task<> record(ManualGate &gate, std::vector<int> &order, int id, bool fail = false)
{
    co_await gate;
    order.push_back(id);
    if (fail)
        throw std::runtime_error("fetch failed");
}

} // namespace

TEST(SingleFlight, SecondCallerJoinsTheRunningOperation)
{
    SingleFlight<QString, int> flights;
    ManualGate gate;
    int runs = 0;
    auto first = flights.run(QStringLiteral("k"), [&] { return valueAfter(gate, 7, runs); });
    // The second factory is not called while the first operation runs: `runs` stays 1 and both
    // callers get 7, not 8.
    auto second = flights.run(QStringLiteral("k"), [&] { return valueAfter(gate, 8, runs); });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(first.isSame(second));
    gate.open();
    EXPECT_EQ(::waitFor(first.task()), 7);
    EXPECT_EQ(::waitFor(second.task()), 7);
    EXPECT_FALSE(flights.contains(QStringLiteral("k")));

    // The finished operation has left the map, so the same key now starts a new run instead of
    // returning the old 7.
    auto third = flights.run(QStringLiteral("k"), [&] { return valueAfter(gate, 9, runs); });
    EXPECT_EQ(::waitFor(third.task()), 9);
    EXPECT_EQ(runs, 2);
}

TEST(SingleFlight, SharesTheFailureAndKeepsANewerOperation)
{
    SingleFlight<QString, int> flights;
    ManualGate failing;
    auto first = flights.run(QStringLiteral("k"), [&] { return failureAfter(failing); });
    // Frees the key while the first operation is still waiting. Its later failure must reach its
    // own caller without removing the replacement that now holds the key.
    flights.forget(QStringLiteral("k"));
    ManualGate newer;
    int runs = 0;
    auto replacement = flights.run(QStringLiteral("k"), [&] { return valueAfter(newer, 3, runs); });
    failing.open();
    EXPECT_THROW(::waitFor(first.task()), std::runtime_error);
    EXPECT_TRUE(flights.contains(QStringLiteral("k")));
    newer.open();
    EXPECT_EQ(::waitFor(replacement.task()), 3);
}

TEST(XtreamFetchQueue, RunsOneSourceInOrderAndSourcesSideBySide)
{
    XtreamFetchQueue queue;
    ManualGate a, b, other;
    std::vector<int> order;
    auto first = queue.enqueue(1, [&] { return record(a, order, 1, true); });
    auto second = queue.enqueue(1, [&] { return record(b, order, 2); });
    auto third = queue.enqueue(2, [&] { return record(other, order, 3); });
    // Both gates are open, yet just 3 is recorded: the second fetch of source 1 waits behind the
    // first, while source 2 has its own line.
    b.open();
    other.open();
    EXPECT_EQ(order, std::vector<int>({3}));
    a.open();
    // The first fetch fails after noting its id, and the second still runs, so one failure does
    // not block the rest of its source.
    EXPECT_THROW(::waitFor(first.task()), std::runtime_error);
    ::waitFor(second.task());
    EXPECT_EQ(order, std::vector<int>({3, 1, 2}));
    EXPECT_FALSE(queue.hasTail(1));
}

TEST(PlaylistServerReplacements, StoresEntriesOncePerText)
{
    InMemoryPreferencesStore preferences;
    PlaylistServerReplacements replacements(preferences, QStringLiteral("bp"));
    replacements.add(12, QStringLiteral(" ab-1 "));
    replacements.add(12, QStringLiteral("ab-1"));
    replacements.add(4, QStringLiteral("zz"));
    const QString key = QStringLiteral("playlist_pending_retirements_bp");
    EXPECT_EQ(preferences.getStringList(key), QStringList({"12::ab-1", "4::zz"}));
    EXPECT_TRUE(replacements.replacesAny(12));
    EXPECT_FALSE(replacements.replacesAny(5));
    EXPECT_EQ(replacements.retiredBackendIds(), QSet<QString>({"ab-1", "zz"}));

    // Four of the five texts cannot be read as an entry: no separator, no playlist id, an id that
    // is no number, a blank server id. `entries()` skips them, and `remove()` leaves them in
    // place.
    preferences.setStringList(key, {"nope", "::x", "x::y", "12::ab-1", "7:: "});
    EXPECT_EQ(replacements.entries(), QList<PlaylistReplacementEntry>({{"ab-1", 12}}));
    replacements.remove({"ab-1", 12});
    EXPECT_EQ(preferences.getStringList(key), QStringList({"nope", "::x", "x::y", "7:: "}));
    preferences.setStringList(key, {"4::zz"});
    replacements.remove({"zz", 4});
    // Removing the last entry drops the key itself instead of storing an empty list.
    EXPECT_FALSE(preferences.containsKey(key));
}

TEST(PlaylistServerReplacements, IdentityChangesOnTypeUrlOrXtreamUser)
{
    // Type and address are compared without surrounding spaces, and the type without regard to
    // case, but the address keeps its case. The user name counts for Xtream sources and is ignored
    // for M3U.
    EXPECT_FALSE(changesServerPlaylistIdentity("M3U", "http://a", "", "m3u ", " http://a ", ""));
    EXPECT_TRUE(changesServerPlaylistIdentity("M3U", "http://a", "", "M3U", "http://A", ""));
    EXPECT_TRUE(changesServerPlaylistIdentity("M3U", "http://a", "", "XTREAM", "http://a", ""));
    EXPECT_TRUE(changesServerPlaylistIdentity("XTREAM", "http://a", "u", "XTREAM", "http://a", "v"));
    EXPECT_FALSE(changesServerPlaylistIdentity("XTREAM", "http://a", " ", "XTREAM", "http://a", ""));
    EXPECT_FALSE(changesServerPlaylistIdentity("M3U", "http://a", "u", "M3U", "http://a", "v"));
}
