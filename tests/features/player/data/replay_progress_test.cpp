/*
 * Stores how far a replay was watched, reads the position back, and seeks a player to it. The
 * first tests drive the repository on a test database with a fake clock, which decides when rows
 * expire. The next one runs applyReplayResumeSeek on scripted player states, advancing that clock
 * by hand between polls. The last joins both halves: a position saved in the database is read back
 * and sought on a real player fed by a local server.
 */
#include "features/player/data/replay_progress_repository.h"
#include "features/player/data/replay_resume_seek.h"
#include "features/player/domain/playback_position_tracking.h"
#include "features/player/playback/player.h"

#include "core/database/tables/replay_playback_progress_table.h"

#include "fake_http_server.h"
#include "features/playlist/data/repository_database_fixture.h"
#include "media_clips.h"

#include <QCoreApplication>
#include <QTest>

using namespace std::chrono_literals;

namespace {

class ReplayProgressTest : public RepositoryDatabaseTest {
protected:
    ReplayProgressTest()
    {
        // A fixed start keeps the computed programme times and expiries the same in each run.
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(21, 0), Qt::UTC));
        playlistId = addPlaylist(QStringLiteral("XTREAM"), QStringLiteral("http://portal.test"));
    }

    // Builds a one-hour programme that began the given seconds before the fake clock's present: at
    // 21:00, 7200 gives 19:00 to 20:00. The start is worked out at the call, so after
    // clock.advance the same argument gives a different programme. Tests that must hit one row
    // again keep the returned channel. Passing nullopt for the archive days selects the thirty-day
    // rule.
    Channel replayStartedAgo(qint64 seconds, std::optional<qint64> catchupDays = 7)
    {
        Channel channel;
        channel.id = 5;
        channel.playlistId = playlistId;
        channel.itemType = QStringLiteral("REPLAY");
        channel.catchupDays = catchupDays;
        ChannelPlayback playback;
        playback.replayProgramStart = clock.now().addSecs(-seconds);
        playback.replayProgramEnd = playback.replayProgramStart.addSecs(3600);
        playback.replayStreamId = QStringLiteral("1234");
        return channel.withPlayback(playback);
    }
    qint64 rowCount() { return count(QStringLiteral("SELECT COUNT(*) FROM replay_playback_progress")); }

    qint64 playlistId = 0;
    // Works on the fixture's own clock, so clock.advance also moves the time by which rows expire.
    ReplayProgressRepository replays{*db, clock};
};

} // namespace

TEST_F(ReplayProgressTest, OffersTheStoredPositionUntilTheLastTenSeconds)
{
    const Channel replay = replayStartedAgo(7200);
    ::waitFor(replays.save(replay, 3600, 1200, profileId));
    EXPECT_EQ(::waitFor(replays.position(replay, profileId)), 1200);
    ::waitFor(replays.save(replay, 3600, 3589, profileId));
    // 3589 of 3600 leaves 11 seconds, just outside the last ten, so it is still offered.
    EXPECT_EQ(::waitFor(replays.position(replay, profileId)), 3589);
    EXPECT_EQ(rowCount(), 1);
    ::waitFor(replays.save(replay, 3600, 4000, profileId));
    // 4000 lies past the end and is stored as the duration, 3600. The row has to be read before
    // position() is called, because that lookup deletes it.
    EXPECT_EQ(rows(QStringLiteral("SELECT position FROM replay_playback_progress")).at(0).at(0).integer(), 3600);
    EXPECT_EQ(::waitFor(replays.position(replay, profileId)), std::nullopt);
    EXPECT_EQ(rowCount(), 0);
    ::waitFor(replays.save(replay, 3600, 0, profileId));
    // Zero is no place to resume from: after the lookup there is neither an answer nor a row.
    EXPECT_EQ(::waitFor(replays.position(replay, profileId)), std::nullopt);
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(ReplayProgressTest, UpdatesInPlaceAndForgetsOnRemove)
{
    const Channel replay = replayStartedAgo(7200);
    ::waitFor(replays.save(replay, 3600, 100, profileId));
    // Moving the clock between the saves makes updated_at tell the second from the first.
    clock.advance(60s);
    ::waitFor(replays.save(replay, 3600, 160, profileId));
    const SqlRows stored =
        rows(QStringLiteral("SELECT position, updated_at, expires_at, program_start FROM replay_playback_progress"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0).at(0).integer(), 160);
    EXPECT_EQ(stored.at(0).at(1).integer(), clock.now().toSecsSinceEpoch());
    // Expiry counts from the programme's start, not from the save: seven days are 604800 seconds
    // after program_start.
    EXPECT_EQ(stored.at(0).at(2).integer() - stored.at(0).at(3).integer(), 7 * 86400);
    ::waitFor(replays.remove(replay, profileId));
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(ReplayProgressTest, IgnoresWhatIsNoReplayOfTheProfile)
{
    Channel live = replayStartedAgo(7200);
    // Same replay data, but the item type alone keeps it from being stored.
    live.itemType = QStringLiteral("CHANNEL");
    ::waitFor(replays.save(live, 3600, 100, profileId));
    const Channel replay = replayStartedAgo(7200);
    ::waitFor(replays.save(replay, 3600, 100, 0));
    ::waitFor(replays.save(replay, 0, 100, profileId));
    ::waitFor(replays.save(replay, 3600, -1, profileId));
    // None of the four saves wrote: a wrong item type, profile 0, a duration of zero and a
    // negative position.
    EXPECT_EQ(rowCount(), 0);
    // This profile does exist, but under another user, and a save for it must write nothing
    // either.
    execute(QStringLiteral("INSERT INTO profiles (user_id, name) VALUES ('u2', 'Other')"));
    const qint64 secondProfile = count(QStringLiteral("SELECT MAX(id) FROM profiles"));
    ::waitFor(replays.save(replay, 3600, 100, secondProfile));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(::waitFor(replays.position(live, profileId)), std::nullopt);
}

TEST_F(ReplayProgressTest, ArchiveWindowsAndTheThirtyDayRuleExpireRows)
{
    // Eight days ago on a seven-day archive: the save deletes instead of writing.
    const Channel old = replayStartedAgo(8 * 86400);
    ::waitFor(replays.save(replayStartedAgo(7200), 3600, 100, profileId));
    // Inserted directly, because a save for a programme this old would not write the row that the
    // next save has to delete.
    execute(QStringLiteral("INSERT INTO replay_playback_progress (profile_id, playlist_id, stream_id, program_start, "
                           "position, duration, expires_at, updated_at) VALUES (?, ?, '1234', ?, 50, 3600, NULL, ?)"),
            {profileId, playlistId, old.replayProgramStart(), clock.now()});
    ::waitFor(replays.save(old, 3600, 100, profileId));
    // Only the replay from two hours ago is left.
    EXPECT_EQ(rowCount(), 1);

    // Without archive days a row lives thirty days from its programme's start.
    const Channel undated = replayStartedAgo(29 * 86400, std::nullopt);
    ::waitFor(replays.save(undated, 3600, 300, profileId));
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(::waitFor(replays.position(undated, profileId)), 300);
    // 29 days plus these 24 hours make exactly thirty, and the limit itself already counts as
    // expired.
    clock.advance(std::chrono::hours(24));
    EXPECT_EQ(::waitFor(replays.position(undated, profileId)), std::nullopt);
    // Written again by a late save, it goes with the profile's next save.
    ::waitFor(replays.save(undated, 3600, 300, profileId));
    // Rows without archive days carry no expires_at, so this condition picks out the undated
    // replay alone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM replay_playback_progress WHERE expires_at IS NULL")), 1);
    ::waitFor(replays.save(replayStartedAgo(7200), 3600, 200, profileId));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM replay_playback_progress WHERE expires_at IS NULL")), 0);
}

namespace {

// A scripted player state for the resume seek; each poll reads the next scripted state.
struct ScriptedResume {
    // The last state is repeated once the list is used up, so a single entry stands for a player
    // that never changes.
    QList<PlayerState> states;
    // Index of the next state, counted on past the end of the list, so it also shows how long
    // polling went on. Starting it at 1 skips the idle first state.
    int reads = 0;
    bool seekFails = false;
    bool current = true;
    bool played = true;
    // Stays at -1 ms until a seek is asked for, which no real target can be mistaken for.
    std::chrono::milliseconds seekedTo{-1};

    // The callbacks hold a pointer to this script, so it must outlive the task that uses them.
    ReplayResumeSeekInputs inputs()
    {
        return {[this] { return played; }, [this] { return current; },
                [this] { return states.at(std::min<qsizetype>(reads++, states.size() - 1)); },
                [this](std::chrono::milliseconds target) -> QCoro::Task<> {
                    // Noted before the possible throw, so even a refused seek leaves its target
                    // here.
                    seekedTo = target;
                    if (seekFails)
                        throw std::runtime_error("seek refused");
                    // Makes the lambda a coroutine, so the exception above travels in the task and
                    // surfaces where it is awaited.
                    co_return;
                }};
    }
};

PlayerState playingAt(std::chrono::milliseconds position, bool buffering = false)
{
    PlayerState state;
    state.playing = true;
    state.buffering = buffering;
    state.position = position;
    return state;
}

// Runs the resume task to its end without real waiting: each round handles pending events, then
// moves the fake clock on by one poll interval.
bool runResume(ScriptedResume &script, FakeClock &clock, std::chrono::milliseconds target)
{
    QCoro::Task<bool> task = applyReplayResumeSeek(script.inputs(), target, clock);
    std::optional<bool> result;
    // The lambda captures nothing and takes the task and the result as parameters. Parameters live
    // in the coroutine's frame, whereas captures would vanish with the temporary lambda while the
    // coroutine is still suspended.
    QCoro::Task<> watcher = [](QCoro::Task<bool> resume, std::optional<bool> &out) -> QCoro::Task<> {
        out = co_await std::move(resume);
    }(std::move(task), result);
    for (int i = 0; !result && i < 200; ++i) {
        QCoreApplication::processEvents();
        clock.advance(kReplayResumePollInterval);
    }
    // A task that has not finished after 200 rounds counts as not resumed.
    return result.value_or(false);
}

} // namespace

TEST_F(ReplayProgressTest, ResumeSeekConfirmsOnlyRealProgressNearTheTarget)
{
    ScriptedResume confirmed;
    // Exactly at the target first (no advance yet), then moving on.
    confirmed.states = {PlayerState{}, playingAt(600s), playingAt(600s + 150ms)};
    confirmed.reads = 1;
    EXPECT_TRUE(runResume(confirmed, clock, 600s));
    EXPECT_EQ(confirmed.seekedTo, 600s);

    ScriptedResume buffering;
    // Right at the target but buffering for ever, so it is never confirmed.
    buffering.states = {PlayerState{}, playingAt(600s, true)};
    buffering.reads = 1;
    EXPECT_FALSE(runResume(buffering, clock, 600s));
    // Buffering does not end the attempt early; the polls are used up first.
    EXPECT_GE(buffering.reads, kReplayResumePolls);

    ScriptedResume landedLate;
    landedLate.reads = 1;
    landedLate.states = {PlayerState{}};
    // Playback advances by 200 ms a poll, but starts three seconds past the target: 603.0, 603.2,
    // 603.4 and so on. Progress alone is not enough when it is too far away.
    for (int poll = 0; poll < kReplayResumePolls; ++poll)
        landedLate.states << playingAt(603s + poll * 200ms);
    EXPECT_FALSE(runResume(landedLate, clock, 600s));

    ScriptedResume refused;
    refused.seekFails = true;
    refused.states = {PlayerState{}};
    // The exception from the seek becomes a false result and does not reach the caller.
    EXPECT_FALSE(runResume(refused, clock, 600s));

    ScriptedResume failing;
    PlayerState broken;
    broken.error = QStringLiteral("Failed to open");
    failing.states = {broken};
    EXPECT_FALSE(runResume(failing, clock, 600s));
    // With the player already in error, no seek is even tried.
    EXPECT_EQ(failing.seekedTo, -1ms);

    ScriptedResume notPlayedYet;
    notPlayedYet.played = false;
    // The same states as in the confirmed case, so only the missing playback makes the difference.
    notPlayedYet.states = {PlayerState{}, playingAt(600s), playingAt(600s + 150ms)};
    notPlayedYet.reads = 1;
    EXPECT_FALSE(runResume(notPlayedYet, clock, 600s));
}

TEST_F(ReplayProgressTest, ResumesAStoredCatchupPositionOnARealPlayer)
{
    FakeHttpServer server;
    serveMediaFile(server, "/timeshift/u/p/60/2026-03-10:19-00/1234.ts", MediaClips::shared().transportStream(),
                   "video/mp2t");
    const QString url = server.url("/timeshift/u/p/60/2026-03-10:19-00/1234.ts").toString();
    const Channel replay = replayStartedAgo(7200);
    ::waitFor(replays.save(replay, 3600, 6, profileId));
    const std::optional<qint64> stored = ::waitFor(replays.position(replay, profileId));
    ASSERT_EQ(stored, 6);

    PlayerConfiguration configuration;
    configuration.headless = true;
    Player player(configuration);
    PlaybackProgressEvidence evidence;
    evidence.begin(url, 0ms);
    // Connected before the media is opened, so positions from the very start count as evidence of
    // playback.
    QObject::connect(&player.stream(), &PlayerStream::positionChanged, [&](std::chrono::milliseconds position) {
        evidence.record(url, position, player.state().playing);
    });
    Media media;
    media.url = url;
    ::waitFor(player.open(media));
    // Waits up to ten seconds for a known duration before seeking.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.state().duration > 0ms; }, 10000));
    const bool resumed = ::waitFor(applyReplayResumeSeek(
        {[&] { return evidence.hasPlayed(url); }, [] { return true; }, [&] { return player.state(); },
         [&](std::chrono::milliseconds target) { return player.seek(target); }},
        std::chrono::seconds(*stored)));
    EXPECT_TRUE(resumed);
    // At or after the stored 6 seconds, with under two seconds of playback allowed on top.
    EXPECT_GE(player.state().position, 6s);
    EXPECT_LT(player.state().position, 8s);
    ::waitFor(player.dispose());
}
