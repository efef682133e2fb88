/*
 * Covers taking an entry off the continue watching rail, first against stores that merely record
 * their calls, then against the real repositories and a test database. A removal reads the
 * addresses of the series, keeps a restore point, and then deletes progress and history rows step
 * by step. When a step fails, the kept rows are put back and the error goes on to the caller. The
 * database tests limit how many writes may succeed, which makes a chosen step fail, and then count
 * what is left in the two tables.
 */
#include "features/home/continue_watching/continue_watching_removal.h"
#include "features/home/continue_watching/local_continue_watching_removal_stores.h"

#include "core/database/tables/episode_watch_progress_table.h"
#include "core/database/tables/playback_progress_table.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"

#include "features/history/history_catalog_fixture.h"
#include "write_fault_budget.h"

#include <stdexcept>

namespace {

// Records every call in order; the call whose text starts with `failOn` throws.
class RecordingStores : public ContinueWatchingRemovalStores {
public:
    QCoro::Task<> keepRestorePoint(QString profileId) override { co_await record(QStringLiteral("keep ") + profileId); }
    QCoro::Task<> restore() override { co_await record(QStringLiteral("restore")); }
    // This question leaves no entry in the call list, so the expected lists do not show whether it
    // was asked.
    QCoro::Task<bool> lostAnyKeptRow() override { co_return true; }
    QCoro::Task<> removeEpisodeProgress(qint64 episodeId, qint64 profileNumber) override
    {
        // The numbers are recorded in the order of the parameters, which differs between the
        // methods: "episode 12 3" is episode then profile, "series 3 5" is profile then series,
        // and "urls 5 3" is series then profile.
        co_await record(QStringLiteral("episode %1 %2").arg(episodeId).arg(profileNumber));
    }
    QCoro::Task<> removeSeriesProgress(qint64 profileNumber, qint64 seriesId) override
    {
        co_await record(QStringLiteral("series %1 %2").arg(profileNumber).arg(seriesId));
    }
    QCoro::Task<QStringList> seriesEpisodeStreamUrls(qint64 seriesId, qint64 profileNumber) override
    {
        co_await record(QStringLiteral("urls %1 %2").arg(seriesId).arg(profileNumber));
        co_return seriesUrls;
    }
    QCoro::Task<> removeFromHistory(QString itemId, QString itemType, QString profileId) override
    {
        co_await record(QStringLiteral("history %1 %2 %3").arg(itemId, itemType, profileId));
    }

    QStringList calls;
    QStringList seriesUrls;
    QString failOn;

private:
    // The text is a temporary passed by reference into a coroutine, so each caller awaits it in
    // the same expression that builds it. Storing the task and awaiting it later would leave the
    // reference dangling.
    QCoro::Task<> record(const QString &call)
    {
        // The call is noted before it may throw, so a failing step is still in the list and the
        // tests can see where the pass stopped.
        calls.append(call);
        if (!failOn.isEmpty() && call.startsWith(failOn))
            throw std::runtime_error("database or disk is full");
        co_return;
    }
};

HistoryItem entryOf(const QString &type, const QString &url, std::optional<qint64> episodeId = std::nullopt,
                    std::optional<qint64> seriesId = std::nullopt, QStringList historyIds = {})
{
    HistoryItem entry;
    entry.channel.itemType = type;
    entry.channel.streamUrl = url;
    entry.channel.episodeId = episodeId;
    entry.channel.seriesId = seriesId;
    entry.channel.duration = 100;
    entry.historyItemIds = std::move(historyIds);
    return entry;
}

} // namespace

TEST(ContinueWatchingRemovalTest, EachEntryFormRemovesItsRowsInOrder)
{
    const struct {
        const char *name;
        HistoryItem entry;
        const char *profileId;
        // The exact order is compared. The addresses are read before the restore point is kept,
        // and nothing is deleted until it is.
        QStringList expected;
    } cases[] = {
        {"an episode takes every local episode of its series",
         entryOf("EPISODE", "http://vod.test/s1e2.mkv", 12, 5),
         "3",
         {"urls 5 3", "keep 3", "episode 12 3", "history http://vod.test/s1e2.mkv EPISODE 3", "series 3 5",
          "history http://vod.test/s1e1.mkv EPISODE 3", "history http://vod.test/s1e2.mkv EPISODE 3"}},
        {"an episode without a series removes only its own rows",
         entryOf("EPISODE", "http://vod.test/e.mkv", 12, 0),
         "3",
         {"keep 3", "episode 12 3", "history http://vod.test/e.mkv EPISODE 3"}},
        {"a profile id that is no number gives the episode store 0",
         entryOf("EPISODE", "http://vod.test/e.mkv", 12),
         "bp-1",
         {"keep bp-1", "episode 12 0", "history http://vod.test/e.mkv EPISODE bp-1"}},
        {"a merged movie removes each of its ids once, trimmed, blanks dropped",
         entryOf("MOVIE", "http://vod.test/m.mkv", std::nullopt, std::nullopt, {" tmdb:603 ", "", "http://vod.test/m.mkv", "tmdb:603", "41"}),
         "3",
         {"keep 3", "history http://vod.test/m.mkv MOVIE 3", "history tmdb:603 MOVIE 3", "history 41 MOVIE 3"}},
        {"a channel type in any case is removed as a movie",
         entryOf("Channel", "http://live.test/1.ts"),
         "3",
         {"keep 3", "history http://live.test/1.ts MOVIE 3"}},
        {"an episode without its episode id is removed like a movie, under its own type",
         entryOf("EPISODE", "http://vod.test/e.mkv", std::nullopt, 5, {"77"}),
         "3",
         {"keep 3", "history http://vod.test/e.mkv EPISODE 3", "history 77 EPISODE 3"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingStores stores;
        // The store offers these addresses in each case, so a removal that wrongly treated an
        // entry as part of a series would show up as extra calls.
        stores.seriesUrls = {QStringLiteral("http://vod.test/s1e1.mkv"), QStringLiteral("http://vod.test/s1e2.mkv")};
        ::waitFor(removeContinueWatchingItem(c.entry, QString::fromUtf8(c.profileId), stores));
        EXPECT_EQ(stores.calls, c.expected);
    }
}

TEST(ContinueWatchingRemovalTest, AFailedStepStopsThePassRestoresAndReachesTheCaller)
{
    RecordingStores stores;
    stores.seriesUrls = {QStringLiteral("http://vod.test/s1e1.mkv")};
    // The failure comes after the entry's own two rows were removed. The address s1e1 would be
    // next, and its absence from the list shows that the pass stopped there and went straight to
    // the restore.
    stores.failOn = QStringLiteral("series");
    EXPECT_THROW(::waitFor(removeContinueWatchingItem(entryOf("EPISODE", "http://vod.test/s1e2.mkv", 12, 5), QStringLiteral("3"), stores)),
                 std::runtime_error);
    EXPECT_EQ(stores.calls, (QStringList{"urls 5 3", "keep 3", "episode 12 3", "history http://vod.test/s1e2.mkv EPISODE 3", "series 3 5",
                                         "restore"}));
}

TEST(ContinueWatchingRemovalTest, AFailedReadRemovesNothing)
{
    RecordingStores stores;
    stores.failOn = QStringLiteral("urls");
    EXPECT_THROW(::waitFor(removeContinueWatchingItem(entryOf("EPISODE", "http://vod.test/e.mkv", 12, 5), QStringLiteral("3"), stores)),
                 std::runtime_error);
    // There is neither a "keep" nor a "restore" here: the read fails before the restore point
    // exists, so there is nothing to put back.
    EXPECT_EQ(stores.calls, QStringList{"urls 5 3"});
}

namespace {

// Starts each test with four rows, one progress row and one history row for each of two episodes.
// The counts in the tests are measured against that.
class LocalContinueWatchingRemovalTest : public HistoryCatalogTest {
protected:
    LocalContinueWatchingRemovalTest()
    {
        seriesId = addSeries(QStringLiteral("Dark"));
        const qint64 season = addSeason(seriesId, 1);
        firstEpisode = addEpisode(seriesId, season, 1, QStringLiteral("http://vod.test/dark1.mkv"));
        secondEpisode = addEpisode(seriesId, season, 2, QStringLiteral("http://vod.test/dark2.mkv"));
        for (const qint64 episode : {firstEpisode, secondEpisode}) {
            ::waitFor(episodes.saveEpisodeProgress(profileId, episode, 40, 3000));
            // The history id is the episode's bare address, the same text the entry and the
            // catalogue hold, because the removal looks for history rows by that address.
            PlaybackProgressCompanion row = PlaybackProgressCompanion::insert(profileId, QStringLiteral("EPISODE"),
                                                                              episode == firstEpisode ? QStringLiteral("http://vod.test/dark1.mkv")
                                                                                                      : QStringLiteral("http://vod.test/dark2.mkv"),
                                                                              QStringLiteral("Dark"), 40);
            row.duration = std::optional<qint64>(100);
            insert(row);
        }
    }
    HistoryItem secondEpisodeEntry() const
    {
        return entryOf(QStringLiteral("EPISODE"), QStringLiteral("http://vod.test/dark2.mkv"), secondEpisode, seriesId);
    }
    qint64 progressRows() { return count(QStringLiteral("SELECT COUNT(*) FROM episode_watch_progress")); }
    qint64 historyRows() { return count(QStringLiteral("SELECT COUNT(*) FROM playback_progress")); }

    HistoryRepository history{{*db, preferences, clock}};
    EpisodeWatchRepository episodes{*db, clock};
    // The stores are given the two repositories above, so they have to be declared after them.
    LocalContinueWatchingRemovalStores stores{*db, history, episodes};
    qint64 seriesId = 0;
    qint64 firstEpisode = 0;
    qint64 secondEpisode = 0;
};

} // namespace

TEST_F(LocalContinueWatchingRemovalTest, AnEpisodeTakesItsWholeSeriesOutOfBothStores)
{
    ::waitFor(removeContinueWatchingItem(secondEpisodeEntry(), QString::number(profileId), stores));
    // The entry names just the second episode. The first one's rows go through the series steps,
    // so a count of 1 in either table would point to those.
    EXPECT_EQ(progressRows(), 0);
    EXPECT_EQ(historyRows(), 0);
}

TEST_F(LocalContinueWatchingRemovalTest, AFailingHistoryWritePutsBackTheEpisodeProgressAlreadyRemoved)
{
    WriteFaultBudget fault(*db, {QStringLiteral("playback_progress")});
    // No write to the history table may succeed, while the progress table is not limited. The
    // second episode's progress is therefore already deleted when the first history deletion
    // fails.
    fault.allow(0);
    EXPECT_ANY_THROW(::waitFor(removeContinueWatchingItem(secondEpisodeEntry(), QString::number(profileId), stores)));
    // The limit is lifted before the tables are examined, and the restore has to have finished by
    // then.
    fault.lift();
    EXPECT_EQ(progressRows(), 2);
    EXPECT_EQ(historyRows(), 2);
    // The position is checked as well as the count, since the row has to come back with the 40 it
    // was saved with and not as a blank one.
    EXPECT_EQ(count(QStringLiteral("SELECT position FROM episode_watch_progress WHERE episode_id = ?"), {secondEpisode}), 40);
}

TEST_F(LocalContinueWatchingRemovalTest, ARemovalThatCannotPutBackWhatItDeletedSaysSoInsteadOfNothingWasDeleted)
{
    // Two rows go, then the disk is full: the third deletion fails and so do the writes putting back.
    WriteFaultBudget fault(*db, {QStringLiteral("playback_progress"), QStringLiteral("episode_watch_progress")});
    // Both tables share this budget of two. The second episode's progress and history rows use it
    // up, the series deletion then fails, and so the first episode's two rows are the ones that
    // stay.
    fault.allow(2);
    // The exception is held in a pointer because it is used twice: its type is checked by throwing
    // it again, and the message for the user is built from it.
    std::exception_ptr failure;
    try {
        ::waitFor(removeContinueWatchingItem(secondEpisodeEntry(), QString::number(profileId), stores));
    } catch (...) {
        failure = std::current_exception();
    }
    fault.lift();
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), PartialContinueWatchingRemoval);
    EXPECT_EQ(progressRows() + historyRows(), 2) << "two of the four rows are gone";
    const QString said = continueWatchingRemovalFailureText(QStringLiteral("Dark"), failure);
    EXPECT_TRUE(said.startsWith(QStringLiteral("Dark"))) << said.toStdString();
    // A plain failure tells the user that nothing was deleted, so the text for a partial removal
    // has to differ from it.
    EXPECT_NE(said, continueWatchingRemovalFailureText(QStringLiteral("Dark"), std::make_exception_ptr(std::runtime_error("full"))));
}

TEST_F(LocalContinueWatchingRemovalTest, HistoryRowsPutBackAreNoLongerQueuedForTheAccountToForget)
{
    WriteFaultBudget fault(*db, {QStringLiteral("episode_watch_progress")});
    // The one permitted write is the deletion of the second episode's progress. Its history row is
    // then deleted without a limit, and the series deletion fails, which leaves the restore a
    // history row to put back.
    fault.allow(1);
    EXPECT_ANY_THROW(::waitFor(removeContinueWatchingItem(secondEpisodeEntry(), QString::number(profileId), stores)));
    fault.lift();
    EXPECT_EQ(historyRows(), 2);
    EXPECT_EQ(history.pendingRemovals(QStringLiteral("bp-1")), QStringList()) << "the episode's history row is kept, on the account too";
}
