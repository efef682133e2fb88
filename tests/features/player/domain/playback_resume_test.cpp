/*
 * Checks how a resume point is followed during playback, picked from stored progress, and named
 * for storage. Two trackers are tied to the stream passed to begin: one gathers evidence that it
 * has really played, the other remembers the second at which to reopen it. Stored progress comes
 * from asynchronous loaders and is reduced to a start position, where 0 means the beginning. The
 * id functions then choose the item and profile that a saved position belongs to.
 */
#include "features/player/domain/playback_position_tracking.h"
#include "features/player/domain/playback_resume.h"

#include "task_wait.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kStream = QStringLiteral("http://portal/movie/u/p/77.mkv");

// The captured value belongs to the lambda, not to the coroutine frame. It is read before any
// suspension, so the loader need not outlive its task; an await placed before co_return would
// change that.
ResumeProgressLoader answering(std::optional<ResumeProgress> progress)
{
    return [progress]() -> QCoro::Task<std::optional<ResumeProgress>> { co_return progress; };
}

} // namespace

TEST(PlaybackProgressEvidence, OnlySmallForwardStepsWhilePlayingCount)
{
    PlaybackProgressEvidence evidence;
    // From 10 s, the step to 11 s does not count because playback is off, and the jump to 41 s is
    // too large. The jump still moves the reference point, so 42 s is a step of one second and
    // counts.
    evidence.begin(kStream, 10s);
    evidence.record(kStream, 11s, false);
    EXPECT_FALSE(evidence.hasPlayed(kStream));
    evidence.record(kStream, 41s, true);
    EXPECT_FALSE(evidence.hasPlayed(kStream));
    evidence.record(kStream, 42s, true);
    EXPECT_TRUE(evidence.hasPlayed(kStream));
    // Evidence once gained survives a later jump.
    evidence.record(kStream, 400s, true);
    EXPECT_TRUE(evidence.hasPlayed(kStream));
    EXPECT_FALSE(evidence.hasPlayed(QStringLiteral("http://other")));
    // A report for another stream is not just ignored: it discards the evidence held for this one.
    evidence.record(QStringLiteral("http://other"), 10s, true);
    EXPECT_FALSE(evidence.hasPlayed(kStream));
}

TEST(PlaybackRetryPosition, RemembersWhereTheStreamWas)
{
    PlaybackRetryPosition retry;
    // A start of 0 is not a remembered position, so there is no answer until the first useful
    // report. Fractions are cut off, as 1800 ms gives 1.
    retry.begin(kStream, 0, false);
    EXPECT_EQ(retry.secondsFor(kStream), std::nullopt);
    retry.record(kStream, 1800ms);
    EXPECT_EQ(retry.secondsFor(kStream), 1);
    // A plain zero is ignored and keeps the 1 s already known; only with the third argument set is
    // it accepted as a real position. Negative values and reports for another stream change
    // nothing.
    retry.record(kStream, 0s);
    EXPECT_EQ(retry.secondsFor(kStream), 1);
    retry.record(kStream, 0s, true);
    EXPECT_EQ(retry.secondsFor(kStream), 0);
    retry.record(kStream, -5s);
    retry.record(QStringLiteral("http://other"), 90s);
    EXPECT_EQ(retry.secondsFor(kStream), 0);
    EXPECT_EQ(retry.secondsFor(QStringLiteral("http://other")), std::nullopt);

    // With the last argument true, neither the start of 120 nor a later report gives a position;
    // with false the start counts at once.
    retry.begin(kStream, 120, true);
    retry.record(kStream, 130s);
    EXPECT_EQ(retry.secondsFor(kStream), std::nullopt);
    retry.begin(kStream, 120, false);
    EXPECT_EQ(retry.secondsFor(kStream), 120);
}

TEST(VodResumePosition, ResumesUnlessWatchedOrNearTheEnd)
{
    // The fields are duration, watched, position and time of play. At 950 of 1000 s the item
    // starts over, at 949 it resumes, so the limit is 95 percent inclusive. With an unknown or
    // zero duration that check falls away and 30 is kept.
    const struct {
        ResumeProgress progress;
        qint64 seconds;
    } cases[] = {
        {{1000, false, 950, {}}, 0}, {{1000, false, 949, {}}, 949}, {{std::nullopt, false, 30, {}}, 30},
        {{1000, true, 300, {}}, 0},  {{1000, false, 0, {}}, 0},     {{0, false, 30, {}}, 30},
    };
    for (const auto &test : cases)
        EXPECT_EQ(resumePositionSecondsOf(test.progress), test.seconds) << test.progress.positionSeconds;

    // When the first source has nothing the second one decides. The next call shows that an empty
    // loader is accepted and that no answer at all gives 0.
    EXPECT_EQ(::waitFor(vodResumePositionSeconds(answering(std::nullopt), answering(ResumeProgress{2400, false, 100, {}}))),
              100);
    EXPECT_EQ(::waitFor(vodResumePositionSeconds({}, answering(std::nullopt))), 0);
}

// The episode's own store and the history each hold a resume point; when only one store's sync went
// through, the other is behind: the one played last wins.
TEST(VodResumePosition, AnEpisodeResumesWhereItWasPlayedLastWhicheverStoreHoldsIt)
{
    const QDateTime earlier(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC);
    const QDateTime later = earlier.addSecs(3600);
    // The episode's store wins a tie and also wins when the history has no time. The winner is
    // picked before its progress is judged, so a later "watched" gives 0 and does not fall back to
    // the episode's 1500.
    const struct {
        const char *name;
        ResumeProgress episode;
        ResumeProgress history;
        qint64 seconds;
    } cases[] = {
        {"the history played later", {3000, false, 1500, earlier}, {3000, false, 2500, later}, 2500},
        {"the episode played later", {3000, false, 1500, later}, {3000, false, 2500, earlier}, 1500},
        {"both at once", {3000, false, 1500, later}, {3000, false, 2500, later}, 1500},
        {"no time in the history", {3000, false, 1500, earlier}, {3000, false, 2500, std::nullopt}, 1500},
        {"watched since elsewhere", {3000, false, 1500, earlier}, {3000, true, 2500, later}, 0},
    };
    for (const auto &test : cases)
        EXPECT_EQ(::waitFor(vodResumePositionSeconds(answering(test.episode), answering(test.history))), test.seconds) << test.name;
}

TEST(PlaybackProgressIds, NameTheItemAndTheProfile)
{
    // An address names the item on every device; a TMDB id or a row id only stands in without one.
    Channel movie;
    movie.itemType = QStringLiteral("MOVIE");
    movie.id = 42;
    movie.tmdbId = QStringLiteral("603");
    movie.streamUrl = kStream;
    EXPECT_EQ(resolvePlaybackProgressItemId(movie), QStringLiteral("url:") + kStream);
    // Blanks around the address are removed before it goes into the id, so padding cannot split
    // one item's progress in two.
    movie.streamUrl = QStringLiteral(" catalog-v2://stream/s9 ");
    EXPECT_EQ(resolvePlaybackProgressItemId(movie), QStringLiteral("url:catalog-v2://stream/s9"));
    movie.streamUrl.clear();
    EXPECT_EQ(resolvePlaybackProgressItemId(movie), QStringLiteral("tmdb:603"));
    movie.tmdbId.clear();
    EXPECT_EQ(resolvePlaybackProgressItemId(movie), QStringLiteral("42"));

    Channel episode;
    episode.itemType = QStringLiteral("episode");
    episode.episodeId = 77;
    episode.streamUrl = QStringLiteral("http://portal/series/u/p/9.mp4");
    EXPECT_EQ(resolvePlaybackProgressItemId(episode), QStringLiteral("url:http://portal/series/u/p/9.mp4"));
    episode.streamUrl = QStringLiteral("catalog-v2://episode/e1");
    EXPECT_EQ(resolvePlaybackProgressItemId(episode), QStringLiteral("url:catalog-v2://episode/e1"));
    // Without an address an episode is named by its episode id.
    episode.streamUrl.clear();
    EXPECT_EQ(resolvePlaybackProgressItemId(episode), QStringLiteral("77"));

    // With no item type set, the address is used as it is, without the "url:" prefix.
    Channel live;
    live.streamUrl = QStringLiteral("http://portal/u/p/1.ts");
    EXPECT_EQ(resolvePlaybackProgressItemId(live), live.streamUrl);

    const auto active = [] { return std::optional<QString>(QStringLiteral("7")); };
    // A given profile id is trimmed and wins over the active one. "default", empty and missing ids
    // ask for the active profile, and if that is "default" too there is no profile.
    EXPECT_EQ(resolveCheckpointProfileId(QStringLiteral(" 3 "), active), QStringLiteral("3"));
    EXPECT_EQ(resolveCheckpointProfileId(QStringLiteral("default"), active), QStringLiteral("7"));
    EXPECT_EQ(resolveCheckpointProfileId(QString(), active), QStringLiteral("7"));
    EXPECT_EQ(
        resolveCheckpointProfileId(std::nullopt, [] { return std::optional<QString>(QStringLiteral(" default ")); }),
        std::nullopt);
}
