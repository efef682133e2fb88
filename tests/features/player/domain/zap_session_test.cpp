/*
 * Drives a channel change through its marks on a fake clock and checks both the final report and
 * the trace lines it writes. A session writes START when it is built, collects times and retries,
 * and is closed by the first outcome. The message recorder catches the lines, so the tests can
 * compare their exact text.
 */
#include "features/player/domain/zap_session.h"

#include "core/services/perf_trace.h"

#include "core/services/qt_message_recorder.h"
#include "fake_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class ZapSessionTest : public ::testing::Test {
protected:
    // Tracing is a process-wide switch, so the destructor turns it off again for the tests that
    // follow.
    ZapSessionTest() { PerfTrace::setEnabled(true); }
    ~ZapSessionTest() override { PerfTrace::setEnabled(false); }

    QStringList zapLines() const { return console.lines().filter(QStringLiteral("[PERF][ZAP][libmpv]")); }

    FakeClock clock;
    QtMessageRecorder console;
};

} // namespace

TEST(ZapTargetKey, NamesTheItemOrFallsBackToTheAddress)
{
    // An id of 0 names no item, so the address becomes the key.
    EXPECT_EQ(zapTargetKey(0, QStringLiteral("channel"), 4, QStringLiteral("http://p/1.ts")),
              QStringLiteral("http://p/1.ts"));
    // The key joins the second number, the type in capitals and the item id.
    EXPECT_EQ(zapTargetKey(1234, QStringLiteral("channel"), 4, QStringLiteral("http://p/1.ts")),
              QStringLiteral("4:CHANNEL:1234"));
}

TEST_F(ZapSessionTest, ReportsOnceWithTheTimesItSaw)
{
    ZapSession session(QStringLiteral("live"), QStringLiteral("4:CHANNEL:1234"), clock);
    clock.advance(200ms);
    session.markBackendOpen();
    session.markRetry();
    session.markRetry();
    session.markFallback();
    clock.advance(700ms);
    session.markPlaying();
    clock.advance(100ms);
    // The clock stands at 1000 ms here, yet the report keeps 900: playback was already marked
    // then, and later marks do not move the time.
    session.markFirstFrame();
    session.markPlaying();
    session.succeed();
    // The session is closed, so this failure and the second success change neither the outcome nor
    // the log.
    session.fail(QStringLiteral("network"));
    session.succeed();

    ASSERT_TRUE(session.report());
    const ZapReport &report = *session.report();
    EXPECT_EQ(report.outcome, ZapOutcome::success);
    EXPECT_EQ(report.backendOpenMs, 200);
    EXPECT_EQ(report.ttffMs, 900);
    EXPECT_EQ(report.playingMs, 900);
    EXPECT_EQ(report.retries, 2);
    EXPECT_FALSE(report.fallback);
    EXPECT_EQ(report.errorFamily, std::nullopt);
    EXPECT_EQ(zapLines(), (QStringList{QStringLiteral("[PERF][ZAP][libmpv] START reason=live"),
                                       QStringLiteral("[PERF][ZAP][libmpv] SUCCESS ttffMs=900 playingMs=900 "
                                                      "backendOpenMs=200 retries=2 fallback=false reason=live")}));
}

TEST_F(ZapSessionTest, AFailureCarriesItsErrorFamily)
{
    ZapSession session(QStringLiteral("replay"), QStringLiteral("http://p/1.ts"), clock);
    clock.advance(8s);
    session.fail(QStringLiteral("startup_timeout"));
    // A mark after the close is ignored, so playingMs stays empty.
    session.markPlaying();
    EXPECT_EQ(session.report()->errorFamily, QStringLiteral("startup_timeout"));
    EXPECT_EQ(session.report()->playingMs, std::nullopt);
    EXPECT_EQ(
        zapLines().constLast(),
        QStringLiteral("[PERF][ZAP][libmpv] FAIL retries=0 fallback=false reason=replay errorFamily=startup_timeout"));
    for (const auto &[close, word] : std::initializer_list<std::pair<void (ZapSession::*)(), const char *>>{
             {&ZapSession::abort, "ABORTED"}, {&ZapSession::supersede, "SUPERSEDED"}}) {
        // A new session per outcome, since a closed one would not take the second. Its START line
        // comes first, so the last line is the closing one.
        ZapSession other(QStringLiteral("live"), QStringLiteral("t"), clock);
        (other.*close)();
        EXPECT_TRUE(zapLines().constLast().startsWith(QStringLiteral("[PERF][ZAP][libmpv] ") + QLatin1String(word)));
    }
}
