/*
 * Starts BackgroundInitialization several times on one fixture and checks when the guide preload
 * runs. Preferences and clock live on across the runs, so the time of the last preload and the age
 * of the stored guide carry over from one runOnce to the next. The clock is moved by hand: runOnce
 * drives the start-up waits with small steps, and the test body ages the guide with steps of
 * hours.
 */
#include "app/startup/background_initialization.h"

#include "features/epg/data/sources/guide_sources_fixture.h"
#include "features/epg/epg_test_support.h"

#include <QSignalSpy>
#include <QTest>

using namespace EpgTestGuides;
using namespace std::chrono_literals;

namespace {

class BackgroundInitializationTest : public GuideSourcesTest {
protected:
    BackgroundInitializationTest()
    {
        // The guide is built once, from the clock at construction; later advances leave its
        // programmes behind, which is what makes it run out.
        provider.respond("GET", "/guide.xml", 200, EpgTestGuides::guide({{"tf1.fr", "TF1"}}, halfHours("tf1.fr", clock.now(), 8)), "application/xml");
        const qint64 playlist = addPlaylist();
        auto job = [this, playlist](DbSession &s) {
            auto channel = ChannelsCompanion::insert(profileId, playlist, QStringLiteral("TF1"), QStringLiteral("http://p.test/live/101.ts"));
            channel.tvgId = std::optional<QString>(QStringLiteral("tf1.fr"));
            s.insert(channel);
        };
        ::waitFor(db->write(std::move(job)));
    }

    // One start of the application: the waits on the clock, then the work, until it has finished.
    void runOnce()
    {
        BackgroundInitialization initialization({
            .preferences = preferences,
            .preload = preload,
            .activeProfileId = [this] { return std::optional<qint64>(profileId); },
            .playlistCount = [](qint64) -> QCoro::Task<int> { co_return 1; },
            .startReminderScheduler = [this]() -> QCoro::Task<> {
                ++schedulerStarts;
                co_return;
            },
            .startupGateBlocks = [this] { return gateBlocks; },
            .clock = clock,
        });
        QSignalSpy finished(&initialization, &BackgroundInitialization::finished);
        initialization.start();
        clock.advance(1s);
        // The gate's waits need these steps of the clock. The third pass opens the gate before its
        // own advance, so a closed gate takes 750 ms and leaves gatePolls at 3; with an open gate
        // the loop is skipped.
        while (gateBlocks) {
            if (++gatePolls == 3)
                gateBlocks = false;
            clock.advance(250ms);
        }
        // A failed ASSERT leaves runOnce alone, not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 10000));
    }
    std::optional<qint64> lastPreload() const { return preferences.getInt(StartupEpgPreloadService::kLastSyncKey); }

    StartupEpgPreloadService preload{{.preferences = preferences,
                                      .sources = sources,
                                      .guide = guideStore,
                                      .activeProfileId = [this] { return std::optional<qint64>(profileId); },
                                      .clock = clock}};
    int schedulerStarts = 0;
    bool gateBlocks = false;
    int gatePolls = 0;
};

} // namespace

TEST_F(BackgroundInitializationTest, TheSchedulerAlwaysStartsAndTheGuideIsPreloadedOnlyWhenAskedAndStale)
{
    ::waitFor(sources.saveSource({.profileId = profileId, .name = QStringLiteral("Guide"), .url = provider.url(QStringLiteral("/guide.xml")).toString()}));

    runOnce();
    EXPECT_EQ(schedulerStarts, 1);
    EXPECT_FALSE(lastPreload()) << "preload is off by default";

    preferences.setBool(QStringLiteral("epg_preload_enabled"), true);
    gateBlocks = true;
    runOnce();
    EXPECT_EQ(gatePolls, 3) << "the work waits for the start-up gate";
    // Nothing moves the clock after the last step in runOnce, so the stored time can be compared
    // to the millisecond.
    const QDateTime firstPreload = clock.now();
    EXPECT_EQ(lastPreload(), firstPreload.toMSecsSinceEpoch());

    clock.advance(1h);
    runOnce();
    EXPECT_EQ(lastPreload(), firstPreload.toMSecsSinceEpoch()) << "fresh enough: programmes run for hours yet";

    // With the hour above, more than five hours have passed since the first preload.
    clock.advance(4h);
    runOnce();
    EXPECT_EQ(lastPreload(), clock.now().toMSecsSinceEpoch()) << "the stored guide has run out";
    EXPECT_EQ(schedulerStarts, 4);
}
