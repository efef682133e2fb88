/*
 * Checks the splash curtain's timing, the progress percentage and the logo ball's poses without
 * real waiting. The curtain runs on a fake clock that the tests advance by hand, so its ten-second
 * time-out passes at once. RaisedCurtain brings a curtain to its covered state and records how it
 * lifts; the tests then report content and logo in different orders. The percentage and the poses
 * are computed from a given number and need no clock.
 */
#include "app/splash/brand_logo_motion.h"
#include "app/splash/splash_curtain.h"
#include "app/splash/splash_screen_model.h"
#include "fake_clock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct Lift {
    QString reason;
    // Starts at -1, which no real hold time can equal.
    qint64 heldMs = -1;
};

// A curtain that was just raised by the end of blocking, with its lift recorded.
struct RaisedCurtain {
    // The curtain is built on this clock, so the clock must stay declared before it.
    FakeClock clock;
    SplashCurtain curtain{clock};
    // Empty until the curtain lifts. A later lift overwrites it, so a test that waits for a second
    // one resets it first.
    std::optional<Lift> lift;

    RaisedCurtain()
    {
        // Connected before the curtain is raised, so no lift can be missed. The lambda writes
        // through `this`, so the object must stay where it was built.
        QObject::connect(&curtain, &SplashCurtain::liftedWith, &curtain,
                         [this](const QString &reason, qint64 heldMs) { lift = Lift{reason, heldMs}; });
        // The curtain rises on the change from blocked to unblocked, hence both calls.
        curtain.syncUnblocked(false);
        curtain.syncUnblocked(true);
    }
};

} // namespace

TEST(SplashCurtain, LiftsOnceTheContentIsReadyAndTheLogoHasLandedOrAfterItsTimeOut)
{
    struct Step {
        // Counted from the raising of the curtain, not from the previous step, so steps must be
        // listed in ascending order.
        std::chrono::milliseconds at;
        const char *event;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
        QString reason;
        qint64 liftedAtMs;
    };
    const std::vector<Case> cases = {
        {"content first", {{1s, "content"}, {4s, "logo"}}, QStringLiteral("ready"), 4000},
        {"logo first", {{2s, "logo"}, {3s, "content"}}, QStringLiteral("ready"), 3000},
        {"no content report", {{1s, "logo"}}, QStringLiteral("timeout"), 10000},
        {"the logo never lands", {{1s, "content"}}, QStringLiteral("timeout"), 10000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RaisedCurtain raised;
        EXPECT_TRUE(raised.curtain.isCovered());
        std::chrono::milliseconds elapsed{0};
        for (const Step &step : c.steps) {
            // Advances only by the difference: for steps at 1 s and 4 s the clock moves 1 s, then
            // 3 s.
            raised.clock.advance(step.at - elapsed);
            elapsed = step.at;
            if (std::string(step.event) == "content")
                raised.curtain.reportContentReady();
            else
                raised.curtain.reportLogoLanded();
        }
        // Goes past the time-out in every case. With the logo alone at 1 s the clock ends at 11 s,
        // yet the hold must read 10000, the moment the time-out was due. After a "ready" lift at 4
        // s, a second lift by time-out would overwrite the record and fail the checks.
        raised.clock.advance(10s);
        ASSERT_TRUE(raised.lift);
        EXPECT_EQ(raised.lift->reason, c.reason);
        EXPECT_EQ(raised.lift->heldMs, c.liftedAtMs);
        EXPECT_FALSE(raised.curtain.isCovered());
        EXPECT_TRUE(raised.curtain.isActive()) << "the fade-out still runs";
        raised.curtain.fadeEnded();
        EXPECT_FALSE(raised.curtain.isActive());
    }
}

TEST(SplashCurtain, ANewBlockingPhaseLowersItAndTheNextUnblockingRaisesItWithANewTimeOut)
{
    RaisedCurtain raised;
    raised.curtain.reportLogoLanded();
    raised.curtain.reportContentReady();
    ASSERT_TRUE(raised.lift);
    raised.curtain.fadeEnded();

    raised.curtain.syncUnblocked(false);
    EXPECT_FALSE(raised.curtain.isActive());
    raised.clock.advance(20s);
    raised.lift.reset();
    // The reports of the first round must not carry over, or the curtain would lift at once. The
    // 20 s spent lowered must not count either: the time-out runs afresh from here, with no lift
    // at 9999 ms and one at 10000.
    raised.curtain.syncUnblocked(true);
    EXPECT_TRUE(raised.curtain.isCovered());
    raised.clock.advance(9999ms);
    EXPECT_FALSE(raised.lift);
    raised.clock.advance(1ms);
    ASSERT_TRUE(raised.lift);
    EXPECT_EQ(raised.lift->reason, QStringLiteral("timeout"));
}

TEST(SplashCurtain, UnderReducedMotionTheCurtainGoesAtOnce)
{
    RaisedCurtain raised;
    raised.curtain.setReducedMotion(true);
    raised.curtain.reportLogoLanded();
    raised.curtain.reportContentReady();
    // No fadeEnded() call is needed here, unlike in the tests above: the lift itself ends the
    // curtain.
    EXPECT_FALSE(raised.curtain.isActive());
}

TEST(SplashScreenModel, ThePercentageIsTheWholePartOfTheClampedProgress)
{
    // 0.999 gives 99, not 100, so the full figure appears only once progress reaches 1; values
    // outside 0 to 1 are clamped first.
    const std::vector<std::pair<double, int>> cases = {{0.0, 0}, {0.42, 42}, {0.999, 99}, {1.0, 100}, {1.7, 100}, {-0.2, 0}};
    for (const auto &[progress, percent] : cases)
        EXPECT_EQ(SplashScreenModel::percentOf(progress), percent) << progress;
}

TEST(BrandLogoMotion, TheBallFadesInFallsAndComesToRest)
{
    // of() returns a pointer that is null for `none`, so only an intro that has a motion may be
    // dereferenced like this.
    const BrandLogoMotion &hop = *BrandLogoMotion::of(BrandLogoIntro::hop);
    const BrandBallPose before = hop.poseAt(-1);
    EXPECT_EQ(before.opacity, 0);
    EXPECT_EQ(before.offset, QPointF(-150, -720)) << "at the first keys' position";
    EXPECT_DOUBLE_EQ(hop.poseAt(60).opacity, 0.5);
    EXPECT_EQ(hop.poseAt(hop.durationMs), BrandBallPose{});
    // Past its duration the motion holds the default pose, so a late frame doesn't move the ball.
    EXPECT_EQ(hop.poseAt(hop.durationMs + 500), BrandBallPose{});

    const BrandBallPose landing = hop.poseAt(530);
    EXPECT_DOUBLE_EQ(landing.offset.y(), 32 - 300) << "the first landing";
    EXPECT_DOUBLE_EQ(landing.scaleX, 1.2);
    EXPECT_DOUBLE_EQ(landing.scaleY, 0.76);
    // 500 is 30 ms before the landing at 530, half of the 60 ms build-up, so half of the 0.2
    // stretch applies: 1.1.
    EXPECT_DOUBLE_EQ(hop.poseAt(500).scaleX, 1 + 0.2 * 0.5) << "the squash builds over 60 ms before a landing";
    EXPECT_DOUBLE_EQ(hop.poseAt(600).scaleX, 1) << "and fades over 70 ms after it";

    const BrandLogoMotion &drop = *BrandLogoMotion::of(BrandLogoIntro::drop);
    // Halfway through the fall t is 0.5, so a quarter of the 552 units from -520 to 32 is covered:
    // -520 + 138 - 300 = -682.
    EXPECT_DOUBLE_EQ(drop.poseAt(293.5).offset.y(), -520 + 552 * 0.25 - 300) << "a falling segment eases in as t squared";
    EXPECT_EQ(BrandLogoMotion::of(BrandLogoIntro::none), nullptr);
}
