/*
 * Drives the hero's trailer preview through its states with a hand-moved clock and fake services.
 * A selection waits 2500 ms, then the trailer key is looked up, its stream resolved, a media
 * session opened and played, and one second of playback turns the preview cinematic. A new
 * selection, a hidden route, a failure or dispose interrupts that path at different points, and
 * the tests check the state left behind, the release of sessions and which keys are evicted.
 */
#include "features/home/spotlight/home_hero_preview_controller.h"

#include "fake_clock.h"
#include "trailers/fake_trailer_services.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const TrailerTarget kDune = MovieTrailerTarget{4};
const TrailerTarget kArcane = SeriesTrailerTarget{9, std::nullopt};

// Opens sessions whose start fails, as one whose first frame never comes.
class StallingMediaAdapter final : public TrailerMediaAdapter {
public:
    // Keeps a share of each session, so a test can still read its disposed flag after the
    // controller has let go of it.
    std::vector<std::shared_ptr<FakeTrailerMediaSession>> sessions;

    QCoro::Task<std::shared_ptr<TrailerMediaSession>> open(TrailerMediaRequest request) override
    {
        auto session = std::make_shared<FakeTrailerMediaSession>(std::move(request));
        // Set before the session is handed over, so opening succeeds and it is the first play that
        // fails.
        session->playFails = true;
        sessions.push_back(session);
        co_return session;
    }
};

// Fakes and controller for one test. Members are built in declaration order: the controller needs
// the services and the clock before it, and being last it is also destroyed first, while they
// still exist.
struct Fixture {
    // Inside the initialiser, adapter names the parameter, not the member. When it is null the
    // member takes media, which is already built because it is declared earlier.
    explicit Fixture(std::shared_ptr<TrailerMediaAdapter> adapter = {})
        : adapter(adapter ? std::move(adapter) : media)
    {
        keys->keys.insert(kDune, QStringLiteral("dune-key"));
        keys->keys.insert(kArcane, QStringLiteral("arcane-key"));
        // The two trailers differ on purpose: this one has main and light addresses with separate
        // audio, so a test can see which was chosen, while the other has a single address carrying
        // its own sound.
        streams->answers.insert(QStringLiteral("dune-key"),
                                {TrailerStream{.videoUrl = QStringLiteral("http://v/dune-main"),
                                               .lightVideoUrl = QStringLiteral("http://v/dune-light"),
                                               .lightAudioUrl = QStringLiteral("http://v/dune-light-audio"),
                                               .hasAudio = false,
                                               .audioUrl = QStringLiteral("http://v/dune-audio")}});
        streams->answers.insert(QStringLiteral("arcane-key"),
                                {TrailerStream{.videoUrl = QStringLiteral("http://v/arcane"), .hasAudio = true}});
    }

    FakeClock clock;
    std::shared_ptr<FakeTrailerKeyResolver> keys = std::make_shared<FakeTrailerKeyResolver>();
    std::shared_ptr<FakeTrailerStreamResolver> streams = std::make_shared<FakeTrailerStreamResolver>();
    std::shared_ptr<FakeTrailerMediaAdapter> media = std::make_shared<FakeTrailerMediaAdapter>();
    std::shared_ptr<TrailerMediaAdapter> adapter;
    HomeHeroPreviewController controller{{keys, streams, adapter}, clock};

    HeroPreviewState state() const { return controller.value().state; }
    void select(const QString &key, const TrailerTarget &target, bool enabled = true)
    {
        controller.onSelectionChanged(enabled, key, target);
    }
    // Needs at least one opened session, since back() on an empty vector is undefined. It reads
    // media only, so it does not serve a fixture given another adapter.
    FakeTrailerMediaSession &lastSession() const { return *media->sessions.back(); }
};

} // namespace

TEST(HomeHeroPreviewController, PlaysAfterTheDwellAndTurnsCinematicASecondAfterPlayback)
{
    Fixture f;
    f.select(QStringLiteral("movie:4"), kDune);
    EXPECT_EQ(f.state(), HeroPreviewState::waiting);
    // One millisecond short of the dwell, not even the key may have been asked for.
    f.clock.advance(2499ms);
    EXPECT_TRUE(f.keys->asked.isEmpty());

    // The fakes have no gate here, so the lookup, resolution, opening and play all finish within
    // this single advance.
    f.clock.advance(1ms);
    ASSERT_EQ(f.media->sessions.size(), 1u);
    // The light video and its matching light audio are requested, not the main pair.
    EXPECT_EQ(f.lastSession().request.videoUrl, QStringLiteral("http://v/dune-light"));
    EXPECT_EQ(f.lastSession().request.audioUrl, QStringLiteral("http://v/dune-light-audio"));
    EXPECT_EQ(f.lastSession().request.volume, 1.0);
    EXPECT_EQ(f.state(), HeroPreviewState::playing);
    EXPECT_TRUE(f.controller.value().hasVideo);
    EXPECT_EQ(f.controller.session(), f.media->sessions.back());
    // The resolution ended: there is nothing left to abandon.
    EXPECT_TRUE(f.streams->abandoned.isEmpty());

    // The second is counted from the start of playback: 999 ms still shows playing, and one more
    // millisecond turns it cinematic.
    f.clock.advance(999ms);
    EXPECT_EQ(f.state(), HeroPreviewState::playing);
    f.clock.advance(1ms);
    EXPECT_EQ(f.state(), HeroPreviewState::cinematic);

    // The same selection again changes nothing; the end of the trailer releases its session.
    f.select(QStringLiteral("movie:4"), kDune);
    EXPECT_EQ(f.state(), HeroPreviewState::cinematic);
    // The end of playback arrives as an event from the session, without the clock moving.
    f.lastSession().send(TrailerPlaybackCompleted{});
    EXPECT_EQ(f.state(), HeroPreviewState::idle);
    EXPECT_FALSE(f.controller.session());
    EXPECT_TRUE(f.lastSession().disposed);
}

TEST(HomeHeroPreviewController, AnInteractionLeavesCinematicOnceAndKeepsItAwayForThatSelection)
{
    Fixture f;
    f.select(QStringLiteral("series:9"), kArcane);
    // Returns true only when the interaction actually left cinematic. Here the preview is still
    // waiting, so it returns false, and the dwell goes on undisturbed.
    EXPECT_FALSE(f.controller.onUserInteraction());
    f.clock.advance(2500ms);
    // This stream has its own sound, so the request carries no separate audio address.
    EXPECT_FALSE(f.lastSession().request.audioUrl);
    f.clock.advance(1s);
    ASSERT_EQ(f.state(), HeroPreviewState::cinematic);

    EXPECT_TRUE(f.controller.onUserInteraction());
    EXPECT_EQ(f.state(), HeroPreviewState::playing);
    EXPECT_FALSE(f.controller.onUserInteraction());
    // Far more than the one second needed, to show that cinematic does not come back for the same
    // selection.
    f.clock.advance(10s);
    EXPECT_EQ(f.state(), HeroPreviewState::playing);

    // During playback before cinematic, an interaction cancels the cinematic step.
    f.select(QStringLiteral("movie:4"), kDune);
    f.clock.advance(2500ms);
    ASSERT_EQ(f.state(), HeroPreviewState::playing);
    // Returns false because cinematic was not yet reached, but still has an effect: the five
    // seconds that follow stay in playing.
    EXPECT_FALSE(f.controller.onUserInteraction());
    f.clock.advance(5s);
    EXPECT_EQ(f.state(), HeroPreviewState::playing);
}

TEST(HomeHeroPreviewController, AFocusChangeMidResolveAbandonsItAndDropsItsLateAnswers)
{
    Fixture f;
    const auto gate = std::make_shared<TrailerGate<bool>>();
    // The gate holds the stream answer back, which keeps the controller in loading until the test
    // releases it.
    f.streams->gates.insert(QStringLiteral("dune-key"), gate);
    f.select(QStringLiteral("movie:4"), kDune);
    f.clock.advance(2500ms);
    ASSERT_EQ(f.state(), HeroPreviewState::loading);
    ASSERT_EQ(f.streams->resolved.size(), 1);

    f.select(QStringLiteral("series:9"), kArcane);
    // The resolution is abandoned by its own token, so the one to be stopped is identified
    // exactly.
    EXPECT_TRUE(f.streams->wasAbandoned(f.streams->resolved[0].token));
    EXPECT_EQ(f.state(), HeroPreviewState::waiting);
    // The late answer now belongs to a selection that is gone: it must neither open a session nor
    // touch the state of the new item.
    gate->release(true);
    EXPECT_TRUE(f.media->sessions.empty());
    EXPECT_EQ(f.controller.value().itemKey, QStringLiteral("series:9"));

    // A session that opens for an earlier selection is released at once.
    const auto openGate = std::make_shared<TrailerGate<bool>>();
    f.media->gate = openGate;
    f.clock.advance(2500ms);
    // Deselects while the opening is still held. The disabled selection starts no dwell of its
    // own, so the only session is the one that arrives late; it must be disposed without ever
    // being played.
    f.select(QStringLiteral("movie:4"), kDune, false);
    openGate->release(true);
    ASSERT_EQ(f.media->sessions.size(), 1u);
    EXPECT_TRUE(f.lastSession().disposed);
    EXPECT_EQ(f.lastSession().playCalls, 0);
    EXPECT_EQ(f.state(), HeroPreviewState::idle);
}

TEST(HomeHeroPreviewController, FailuresEndIdleAndEvictTheKeyOfAStreamThatDidNotPlay)
{
    // Each row breaks a different step. The key is evicted only when a session was opened and then
    // failed to play; a failure in the key lookup, the stream resolution or the opening evicts
    // nothing.
    const struct {
        const char *name;
        std::function<void(Fixture &)> script;
        std::function<void(Fixture &)> afterOpen;
        bool evicts;
        bool stalls = false;
    } cases[] = {
        {"no key", [](Fixture &f) { f.keys->keys.clear(); }, {}, false},
        {"key lookup fails", [](Fixture &f) { f.keys->fails = true; }, {}, false},
        {"no stream", [](Fixture &f) { f.streams->answers.clear(); }, {}, false},
        {"stream fails", [](Fixture &f) { f.streams->answers[QStringLiteral("dune-key")].fails = true; }, {}, false},
        {"open fails", [](Fixture &f) { f.media->fails = true; }, {}, false},
        {"play fails", {}, {}, true, true},
        {"playback error",
         {},
         [](Fixture &f) { f.lastSession().send(TrailerPlaybackError{QStringLiteral("decoder")}); },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto stalling = std::make_shared<StallingMediaAdapter>();
        // A null adapter makes the fixture use its ordinary fake, so only the stalling row gets
        // sessions that refuse to play.
        Fixture f(c.stalls ? stalling : nullptr);
        // Runs before the selection so that the failure is in place when the dwell ends. Rows
        // without a script leave the function empty, and calling an empty std::function throws,
        // hence the test.
        if (c.script)
            c.script(f);
        f.select(QStringLiteral("movie:4"), kDune);
        f.clock.advance(2500ms);
        // Playback must have started for this step, as it sends its event through the last opened
        // session.
        if (c.afterOpen)
            c.afterOpen(f);
        EXPECT_EQ(f.state(), HeroPreviewState::idle);
        EXPECT_FALSE(f.controller.value().hasVideo);
        EXPECT_FALSE(f.controller.session());
        EXPECT_EQ(f.media->liveSessions(), 0);
        // The ordinary fake's live count does not see these sessions, so the stalling adapter's
        // own are checked one by one.
        for (const auto &session : stalling->sessions)
            EXPECT_TRUE(session->disposed);
        EXPECT_EQ(f.streams->evicted, c.evicts ? QStringList{QStringLiteral("dune-key")} : QStringList());
        // A failure ends the preview but keeps the selection, so the item stays known while idle.
        EXPECT_EQ(f.controller.value().itemKey, QStringLiteral("movie:4"));
    }
}

TEST(HomeHeroPreviewController, AHiddenRouteStopsThePreviewAndShowingItAgainRestartsTheDwell)
{
    Fixture f;
    f.select(QStringLiteral("movie:4"), kDune);
    f.clock.advance(2500ms);
    ASSERT_EQ(f.state(), HeroPreviewState::playing);
    f.controller.onRouteHidden();
    EXPECT_EQ(f.state(), HeroPreviewState::idle);
    EXPECT_EQ(f.media->liveSessions(), 0);

    // A selection made while hidden waits for the route to come back.
    f.select(QStringLiteral("series:9"), kArcane);
    f.clock.advance(5s);
    // Still one session, the first one: five seconds are twice the dwell, yet nothing started
    // while the route was hidden.
    EXPECT_EQ(f.media->sessions.size(), 1u);
    // Showing the route takes up the latest selection, not the one that was playing, and runs a
    // full dwell before playing it.
    f.controller.onRouteVisible(true);
    EXPECT_EQ(f.state(), HeroPreviewState::waiting);
    EXPECT_EQ(f.controller.value().itemKey, QStringLiteral("series:9"));
    f.clock.advance(2500ms);
    EXPECT_EQ(f.state(), HeroPreviewState::playing);

    // Hiding during playback and showing again keeps the same selection but goes back to waiting
    // instead of resuming the trailer.
    f.controller.onRouteHidden();
    f.controller.onRouteVisible(true);
    EXPECT_EQ(f.state(), HeroPreviewState::waiting);
    EXPECT_EQ(f.controller.value().itemKey, QStringLiteral("series:9"));
}

TEST(HomeHeroPreviewController, NothingIsToldAndNothingStartsAfterDispose)
{
    Fixture f;
    const auto gate = std::make_shared<TrailerGate<bool>>();
    // Holds the key lookup, so dispose happens with a step still pending.
    f.keys->gate = gate;
    f.select(QStringLiteral("movie:4"), kDune);
    f.clock.advance(2500ms);
    // Attached after the dwell, so changes made before dispose are not counted.
    QSignalSpy changes(&f.controller, &HomeHeroPreviewController::changed);
    f.controller.dispose();
    // Three things could wake a disposed controller: the pending answer, a new selection and the
    // passing of time. None may emit a change or open a session.
    gate->release(true);
    f.select(QStringLiteral("series:9"), kArcane);
    f.clock.advance(10s);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(f.media->sessions.empty());
    EXPECT_FALSE(f.controller.onUserInteraction());
}
