/*
 * Checks how a channel is sorted into a kind of playable item, how a prepared player changes
 * owner, and how overlapping initialisations are told apart. The handoff owns its Player until
 * takePlayer moves it out or disposeIfUnclaimed ends it, and after either a further take throws
 * StateError. The coordinator numbers each initialisation, so that work still running can ask
 * through isCurrent whether a newer one has replaced it.
 */
#include "features/player/domain/playable_item.h"
#include "features/player/domain/player_init_coordinator.h"
#include "features/player/playback/player.h"
#include "features/player/playback/player_playback_handoff.h"

#include "core/errors/state_error.h"

#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

Channel channelOf(const QString &itemType, qint64 duration)
{
    Channel channel;
    channel.itemType = itemType;
    channel.duration = duration;
    return channel;
}

} // namespace

TEST(PlayableItem, TheItemTypeDecidesBeforeDurationAndCatchup)
{
    Channel replayable = channelOf(QString(), 0);
    replayable.catchupSource = QStringLiteral("http://portal/{start}");
    Channel liveWithArchive = channelOf(QString(), Channel::kLiveDuration);
    liveWithArchive.catchupDays = 7;
    // A recognised type wins whatever its case or padding: " movie " with the live duration is
    // still a movie. "CHANNEL" does not settle the kind, so its length of 5400 makes it a movie.
    // With no type, the live duration beats seven archive days, a catch-up source makes a replay,
    // and a plain zero duration gives a movie.
    const struct {
        Channel channel;
        PlayableItemKind kind;
    } cases[] = {
        {channelOf(QStringLiteral(" movie "), Channel::kLiveDuration), PlayableItemKind::movie},
        {channelOf(QStringLiteral("Replay"), 0), PlayableItemKind::replay},
        {channelOf(QStringLiteral("EPISODE"), 1200), PlayableItemKind::episode},
        {liveWithArchive, PlayableItemKind::live},
        {replayable, PlayableItemKind::replay},
        {channelOf(QString(), 0), PlayableItemKind::movie},
        {channelOf(QStringLiteral("CHANNEL"), 5400), PlayableItemKind::movie},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.channel.itemType.toStdString());
        EXPECT_EQ(playableKindOf(test.channel), test.kind);
        EXPECT_EQ(PlayableItem(test.channel).kind(), test.kind);
    }
    EXPECT_EQ(PlayableItem::live(liveWithArchive).channel(), liveWithArchive);
}

TEST(PlayerPlaybackHandoff, HandsThePlayerOverOnce)
{
    PlayerConfiguration configuration;
    configuration.headless = true;
    // The task finishes at once, so nothing holds up the disposal below. Its lambda captures
    // nothing, which matters because the lambda object is gone after this statement while the
    // coroutine may be kept.
    PlayerPlaybackHandoff handoff(std::make_unique<Player>(configuration), QStringLiteral("http://portal/live/1.ts"),
                                  SharedTask<>::start([]() -> QCoro::Task<> { co_return; }()));
    std::unique_ptr<Player> taken = handoff.takePlayer();
    ASSERT_NE(taken, nullptr);
    // Written out instead of EXPECT_THROW so that the message can be compared as well.
    try {
        handoff.takePlayer();
        FAIL() << "a second take succeeded";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Playback has already been transferred or disposed."));
    }
    // Harmless once taken: the new owner disposes.
    ::waitFor(handoff.disposeIfUnclaimed());
    ::waitFor(taken->dispose());
}

TEST(PlayerPlaybackHandoff, DisposesAnUnclaimedPlayerOnce)
{
    PlayerConfiguration configuration;
    configuration.headless = true;
    PlayerPlaybackHandoff handoff(std::make_unique<Player>(configuration), QStringLiteral("http://portal/live/1.ts"),
                                  SharedTask<>::start([]() -> QCoro::Task<> { co_return; }()));
    ::waitFor(handoff.disposeIfUnclaimed());
    ::waitFor(handoff.disposeIfUnclaimed());
    // Disposal uses up the claim just as a take does; the repeated disposal above has to finish
    // quietly.
    EXPECT_THROW(handoff.takePlayer(), StateError);
}

TEST(PlayerInitCoordinator, OnlyTheNewestInitialisationIsCurrent)
{
    PlayerInitCoordinator coordinator;
    EXPECT_EQ(coordinator.begin(), 1);
    EXPECT_EQ(coordinator.begin(), 2);
    EXPECT_FALSE(coordinator.isCurrent(1));
    EXPECT_TRUE(coordinator.isCurrent(2));
    // Disposing leaves no initialisation current, not even the newest.
    coordinator.dispose();
    EXPECT_FALSE(coordinator.isCurrent(2));
    // After disposal begin stops counting: it returns the same number again, and isCurrent refuses
    // it, so a late start cannot pass for a valid one.
    const int afterDispose = coordinator.begin();
    EXPECT_EQ(coordinator.begin(), afterDispose);
    EXPECT_FALSE(coordinator.isCurrent(afterDispose));
}
