// The background health checks behind the source gate, with scripted answers and a fake clock: a source
// that fails once and then answers is not reported; one that fails twice opens the dialog once per set
// of failures; a change of the sources during a pass drops its outcome; the signatures ignore order.
#include "core/utils/clock.h"
#include "fake_clock.h"
#include "features/sources/data/source_gate_services.h"
#include "features/sources/presentation/source_health_monitor.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Stands in for the application behind the monitor. The scripted check and the fake clock drive
// these tests; the other overrides give the smallest answer the interface accepts.
class HealthServices final : public SourceGateServices {
public:
    std::unique_ptr<ProviderIngestReadinessRepository> readinessRepository(bool) override { return nullptr; }
    QCoro::Task<bool> hasLocalVod(qint64) override { co_return false; }
    QCoro::Task<> refreshActiveProfile() override { co_return; }
    void invalidateCatalogue() override {}
    // Each source answers its scripted outcomes in turn, then healthy.
    QCoro::Task<PlaylistSourceHealthResult> checkSourceHealth(Playlist playlist) override
    {
        // Recorded before the answer is chosen, so the list holds each call in order, repeats
        // included.
        checked.append(playlist.id);
        PlaylistSourceHealthResult result;
        result.playlistId = playlist.id;
        result.playlistName = playlist.name;
        // operator[] creates an empty script for an id without one, and an empty script means
        // healthy. With {false, true} the first call fails, the second succeeds, and so does each
        // later one.
        QList<bool> &script = outcomes[playlist.id];
        result.healthy = script.isEmpty() ? true : script.takeFirst();
        if (!result.healthy) {
            result.statusCode = 503;
            result.failure = SourceHealthFailure::http;
            result.message = QStringLiteral("HTTP 503");
        }
        co_return result;
    }
    bool offlineModeAvailable() const override { return false; }
    void forceOffline() override {}
    Clock &clock() override { return fakeClock; }

    FakeClock fakeClock;
    QHash<qint64, QList<bool>> outcomes;
    QList<qint64> checked;
};

Playlist source(qint64 id, const QString &url = QStringLiteral("http://a.test/list.m3u"))
{
    Playlist playlist;
    playlist.id = id;
    playlist.name = QStringLiteral("Source %1").arg(id);
    playlist.type = QStringLiteral("M3U");
    playlist.url = url;
    return playlist;
}

class HealthMonitorTest : public ::testing::Test {
protected:
    HealthMonitorTest()
    {
        QObject::connect(&monitor, &SourceHealthMonitor::recoveryDialogRequested, [this](const QList<PlaylistSourceHealthResult> &failures) {
            dialogs.append(failures);
        });
    }
    // The gate shows `sources` and schedules their check.
    void show(const QList<Playlist> &sources)
    {
        // Observing comes before scheduling, the order in which the monitor learns of a new list
        // and is then asked to check it.
        monitor.observe(1, sources);
        monitor.schedule(sources);
    }
    // Lets the checks of the current step finish.
    bool idleOrWaiting()
    {
        // A step has ended when a timer is waiting (the recheck is due later), when the monitor
        // has stopped, or when a dialog was requested. The 20 s are real time and only bound the
        // wait; the fake clock does not move here.
        return QTest::qWaitFor([&] { return services.fakeClock.timerCount() > 0 || !monitor.isRunning() || !dialogs.isEmpty(); }, 20000);
    }
    void runPass()
    {
        // The clock moves in two steps because the recheck is timed from the end of the first
        // check: its timer does not exist until that check has finished. A failed ASSERT here
        // leaves this helper, not the calling test.
        services.fakeClock.advance(SourceHealthMonitor::kFirstCheckDelay);
        ASSERT_TRUE(idleOrWaiting());
        services.fakeClock.advance(SourceHealthMonitor::kRecheckDelay);
        ASSERT_TRUE(idleOrWaiting());
    }

    // Must stay declared before the monitor, which is constructed from it and is therefore
    // destroyed first.
    HealthServices services;
    SourceHealthMonitor monitor{services};
    QList<QList<PlaylistSourceHealthResult>> dialogs;
};

} // namespace

TEST_F(HealthMonitorTest, OnlySourcesThatFailTwiceAreReportedAndTheSameFailuresOnlyOnce)
{
    // Source 1 recovers on its recheck and source 2 fails both times, so only source 2 belongs in
    // the dialog.
    services.outcomes[1] = {false, true};
    services.outcomes[2] = {false, false};
    const QList<Playlist> sources = {source(1), source(2, QStringLiteral("http://b.test/list.m3u"))};
    show(sources);
    // 100 ms short of the first check. The events are processed before the expectation, so a check
    // started too early would have had its chance to show up.
    services.fakeClock.advance(std::chrono::milliseconds(2900));
    QCoreApplication::processEvents();
    EXPECT_TRUE(services.checked.isEmpty()) << "the first check waits 3 s";
    runPass();
    // Both sources failed the first round, so both are asked again in the second.
    EXPECT_EQ(services.checked, (QList<qint64>{1, 2, 1, 2}));
    ASSERT_EQ(dialogs.size(), 1);
    ASSERT_EQ(dialogs.at(0).size(), 1);
    EXPECT_EQ(dialogs.at(0).at(0).playlistId, 2);
    // The monitor has to be told that the dialog was closed; after that it counts as idle again.
    monitor.dialogClosed();
    EXPECT_FALSE(monitor.isRunning());

    // The same sources are not checked again; after a reload they are, and the failure shows again.
    show(sources);
    // Longer than the 3 s and 5 s delays together, so a check scheduled by mistake would raise the
    // count above 4.
    services.fakeClock.advance(std::chrono::seconds(10));
    QCoreApplication::processEvents();
    EXPECT_EQ(services.checked.size(), 4);
    // The first pass used up the script, so it is filled again. Source 1 has none left and answers
    // as healthy.
    services.outcomes[2] = {false, false};
    monitor.resetCompleted();
    show(sources);
    runPass();
    EXPECT_EQ(dialogs.size(), 2);
}

TEST_F(HealthMonitorTest, SourcesChangedDuringAPassDropItsOutcomeAndGetTheirOwnCheck)
{
    // One failure is enough: it brings the pass to its wait for the recheck, and the next answer
    // for this id is healthy.
    services.outcomes[1] = {false};
    show({source(1)});
    services.fakeClock.advance(SourceHealthMonitor::kFirstCheckDelay);
    ASSERT_TRUE(idleOrWaiting());
    // The user edits the source during the 5 s wait.
    const QList<Playlist> edited = {source(1, QStringLiteral("http://a.test/new.m3u"))};
    show(edited);
    services.fakeClock.advance(SourceHealthMonitor::kRecheckDelay);
    ASSERT_TRUE(idleOrWaiting());
    EXPECT_TRUE(dialogs.isEmpty());
    runPass();
    EXPECT_TRUE(dialogs.isEmpty()) << "the edited source answers";
    // Two calls in all: the failed one before the edit and one after it. The second answer is
    // healthy, so it needs no recheck.
    EXPECT_EQ(services.checked, (QList<qint64>{1, 1}));
    EXPECT_FALSE(monitor.isRunning());
}

TEST(SourceHealthSignature, IgnoresOrderAndFollowsWhatIdentifiesASource)
{
    const Playlist a = source(1);
    const Playlist b = source(2);
    EXPECT_EQ(SourceHealthMonitor::healthSignature({a, b}), SourceHealthMonitor::healthSignature({b, a}));
    const std::pair<const char *, std::function<void(Playlist &)>> changes[] = {
        {"address", [](Playlist &p) { p.url = QStringLiteral("http://c.test/list%2F1.m3u"); }},
        {"type", [](Playlist &p) { p.type = QStringLiteral("XTREAM"); }},
        {"user name", [](Playlist &p) { p.username = QStringLiteral("u"); }},
        {"last sync", [](Playlist &p) { p.lastSync = QDateTime::fromMSecsSinceEpoch(5); }},
    };
    // Each change is applied to a fresh copy of the same source, so a difference in the signature
    // comes from that one field.
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        Playlist changed = a;
        change(changed);
        EXPECT_NE(SourceHealthMonitor::healthSignature({changed, b}), SourceHealthMonitor::healthSignature({a, b}));
    }
    Playlist escaped = a;
    // %2 and %1 are also place markers of QString::arg. An address put through a chain of such
    // calls could come out altered, so the signature must hold it character by character.
    escaped.url = QStringLiteral("http://c.test/a%2Fb%1.m3u");
    EXPECT_TRUE(SourceHealthMonitor::healthSignature({escaped}).contains(QStringLiteral("|http://c.test/a%2Fb%1.m3u|")));
    Playlist renamed = a;
    // The name is display text and not part of the identity, so renaming a source does not cause a
    // new check.
    renamed.name = QStringLiteral("Other name");
    EXPECT_EQ(SourceHealthMonitor::healthSignature({renamed}), SourceHealthMonitor::healthSignature({a}));

    PlaylistSourceHealthResult timedOut;
    timedOut.playlistId = 4;
    timedOut.message = QStringLiteral("timeout");
    PlaylistSourceHealthResult refused = timedOut;
    refused.playlistId = 5;
    refused.statusCode = 401;
    // Each failure gives id, status and message joined by a bar, and failures are joined by two
    // colons. A status that was not set reads none. The second entry repeats timeout because it
    // was copied from the first.
    EXPECT_EQ(SourceHealthMonitor::failureSignature({timedOut, refused}), QStringLiteral("4|none|timeout::5|401|timeout"));
}
