/*
 * Exercises the downloads repository against the fixture's database and checks what its lookups,
 * writes and watches give back. Rows go in through the repository's own insertQueued and are then
 * moved on by status, task and progress writes, with plain SQL where a test needs a value or a
 * column the repository calls do not reach. Reads and writes finish later, so ::waitFor turns each
 * into a value before the next step relies on it. Watches answer through the event loop and are
 * awaited with a signal spy or a polled condition.
 */
#include "features/downloads/data/downloads_repository.h"

#include "features/playlist/data/repository_database_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class DownloadsRepositoryTest : public RepositoryDatabaseTest {
protected:
    // Title, directory and filename are the same for every row, so rows differ just in what a test
    // passes. A profile of nullopt falls back to the fixture's profileId, which lets a caller give
    // a url without choosing a profile.
    qint64 insert(const QString &canonicalId, const QString &itemType = QStringLiteral("MOVIE"),
                  std::optional<qint64> size = std::nullopt, std::optional<qint64> profile = std::nullopt,
                  const QString &remoteUrl = QStringLiteral("http://p/film.mkv"))
    {
        return ::waitFor(repository.insertQueued(QueuedDownload{.profileId = profile.value_or(profileId),
                                                                .itemType = itemType,
                                                                .canonicalId = canonicalId,
                                                                .remoteUrl = remoteUrl,
                                                                .title = QStringLiteral("Film"),
                                                                .relativeDirectory = QStringLiteral("downloads/movies"),
                                                                .filename = QStringLiteral("Film.mkv"),
                                                                .fileSize = size}));
    }
    void setStatus(qint64 id, DownloadStatus status) { ::waitFor(repository.updateStatus(id, status)); }
    // Writes the profile row straight through the database and returns its id, ready to be passed
    // as insert's profile argument.
    qint64 otherProfile()
    {
        auto job = [](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); };
        return ::waitFor(db->write(std::move(job)));
    }

    // Initialised while the fixture is being constructed, so the base class must have db ready by
    // then; a db first created in SetUp() would come too late.
    DownloadsRepository repository{*db};
};

} // namespace

TEST_F(DownloadsRepositoryTest, OneRowPerProfileTypeAndIdentityAndAnUnknownStatusReadsAsQueued)
{
    const qint64 first = insert(QStringLiteral("tmdb:603"));
    const qint64 episode = insert(QStringLiteral("tmdb:603"), QStringLiteral("EPISODE"));
    // Same profile, type and identity as the first row, so this insert takes its place under a new
    // id. The EPISODE shares the identity but not the type, and stays.
    const qint64 second = insert(QStringLiteral("tmdb:603"));
    EXPECT_NE(first, second);
    EXPECT_FALSE(::waitFor(repository.findById(first)));
    EXPECT_TRUE(::waitFor(repository.findById(episode)));

    // Set by SQL because updateStatus takes a DownloadStatus and cannot write a text outside that
    // enum.
    execute(QStringLiteral("UPDATE downloads SET status = 'done' WHERE id = ?"), {second});
    const std::optional<DownloadItem> item = ::waitFor(repository.findById(second));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->status, DownloadStatus::queued);
    EXPECT_EQ(item->bytesDownloaded, 0);
    EXPECT_EQ(item->taskId, std::nullopt);
}

TEST_F(DownloadsRepositoryTest, StatusWritesKeepTheEarlierErrorAndTheCompletionTimeUnlessAsked)
{
    const qint64 id = insert(QStringLiteral("tmdb:1"));
    ::waitFor(repository.updateStatus(id, DownloadStatus::failed, QStringLiteral("enqueue_refused")));
    ::waitFor(repository.updateStatus(id, DownloadStatus::downloading));
    // The second updateStatus passed no error, which leaves the stored text alone instead of
    // clearing it.
    EXPECT_EQ(::waitFor(repository.findById(id))->errorMessage, QStringLiteral("enqueue_refused"));
    // The table holds a single row, so a count of 1 speaks for that row. Neither write so far
    // filled completed_at; the next one passes true as its last argument and does.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM downloads WHERE completed_at IS NULL")), 1);
    ::waitFor(repository.updateStatus(id, DownloadStatus::completed, std::nullopt, true));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM downloads WHERE completed_at IS NOT NULL")), 1);

    ::waitFor(repository.updateProgress(id, 10, 40));
    ::waitFor(repository.updateProgress(id, std::nullopt, 50));
    // The second progress write has no byte count, so the 10 from the first one stays while the
    // size moves from 40 to 50.
    const DownloadItem item = *::waitFor(repository.findById(id));
    EXPECT_EQ(item.bytesDownloaded, 10);
    EXPECT_EQ(item.fileSize, 50);
}

TEST_F(DownloadsRepositoryTest, CandidatesAreTrimmedAndTheEarliestOneWins)
{
    // Inserted ahead of the tmdb row, so taking the oldest match would return this one; the order
    // of the candidates has to decide instead.
    insert(QStringLiteral("url:http://p/film.mkv"));
    const qint64 tmdb = insert(QStringLiteral("tmdb:603"));
    insert(QStringLiteral("tmdb:603"), QStringLiteral("EPISODE"));

    const QStringList candidates{QStringLiteral("  tmdb:603 "), QStringLiteral("tmdb:603"), QStringLiteral("url:http://p/film.mkv")};
    // Trimming makes the first two entries equal and the duplicate is dropped, so three candidates
    // become two, in the order they were given.
    EXPECT_EQ(DownloadsRepository::normalizeCandidates(candidates),
              QStringList({"tmdb:603", "url:http://p/film.mkv"}));
    EXPECT_EQ(::waitFor(repository.findByCanonicalCandidates(candidates, QStringLiteral("MOVIE"), profileId))->id, tmdb);
    QStringList reversed = candidates;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_NE(::waitFor(repository.findByCanonicalCandidates(reversed, QStringLiteral("MOVIE"), profileId))->id, tmdb);
    // A blank and a null string leave no candidate after trimming, and the lookup then finds
    // nothing rather than any MOVIE.
    EXPECT_FALSE(::waitFor(repository.findByCanonicalCandidates({QStringLiteral(" "), QString()}, QStringLiteral("MOVIE"), profileId)));

    // Both MOVIE rows match the candidates but are still queued, so there is no completed one to
    // return yet.
    EXPECT_FALSE(::waitFor(repository.findAnyCompleted(candidates, QStringLiteral("MOVIE"), profileId)));
    setStatus(tmdb, DownloadStatus::completed);
    EXPECT_EQ(::waitFor(repository.findAnyCompleted(candidates, QStringLiteral("MOVIE"), profileId))->id, tmdb);
}

TEST_F(DownloadsRepositoryTest, ActiveQueriesSpanProfilesAndLeaveFailedAndCanceledOut)
{
    const qint64 kids = otherProfile();
    // The paused row belongs to the other profile; getActiveDownloads takes no profile and must
    // still return it.
    const qint64 paused = insert(QStringLiteral("tmdb:1"), QStringLiteral("MOVIE"), std::nullopt, kids);
    const qint64 failed = insert(QStringLiteral("tmdb:2"));
    const qint64 canceled = insert(QStringLiteral("tmdb:3"));
    setStatus(paused, DownloadStatus::paused);
    setStatus(failed, DownloadStatus::failed);
    setStatus(canceled, DownloadStatus::canceled);

    const QList<DownloadItem> active = ::waitFor(repository.getActiveDownloads());
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active.constFirst().id, paused);
    EXPECT_TRUE(::waitFor(repository.hasActiveDownloads()));
    setStatus(paused, DownloadStatus::completed);
    EXPECT_FALSE(::waitFor(repository.hasActiveDownloads()));

    ::waitFor(repository.updateTaskId(failed, QStringLiteral("orvik_dl_2"), QStringLiteral("Film-2.mkv")));
    EXPECT_EQ(::waitFor(repository.getResumable()).size(), 1);
    EXPECT_EQ(::waitFor(repository.findByTaskId(QStringLiteral("orvik_dl_2")))->filename, QStringLiteral("Film-2.mkv"));

    const std::unique_ptr<DownloadsRepository::ListWatch> watch = repository.watchActive(profileId);
    QSignalSpy updated(watch.get(), &WatchedQueryBase::updated);
    ASSERT_TRUE(updated.wait(5000));
    // This profile's watch does list failed and canceled rows, unlike getActiveDownloads. The
    // completed row is absent because it belongs to the other profile.
    ASSERT_EQ(watch->value()->size(), 2);
    EXPECT_EQ(watch->value()->at(0).id, failed);
}

TEST_F(DownloadsRepositoryTest, KnownFileSizeSkipsRowsWithoutASize)
{
    const QString url = QStringLiteral("http://p/known.mkv");
    EXPECT_EQ(::waitFor(repository.knownFileSize(profileId, url)), std::nullopt);
    insert(QStringLiteral("tmdb:1"), QStringLiteral("MOVIE"), 900, std::nullopt, url);
    // A size of 0 counts as unknown just like a missing one: neither of the two later rows may
    // hide the 900.
    insert(QStringLiteral("tmdb:2"), QStringLiteral("MOVIE"), 0, std::nullopt, url);
    insert(QStringLiteral("tmdb:3"), QStringLiteral("MOVIE"), std::nullopt, std::nullopt, url);
    EXPECT_EQ(::waitFor(repository.knownFileSize(profileId, url)), 900);
}

TEST_F(DownloadsRepositoryTest, TheItemWatchFollowsItsItemTypeOnlyAndAnswersNoneForBlankCandidates)
{
    const qint64 episode = insert(QStringLiteral("tmdb:603"), QStringLiteral("EPISODE"));
    const std::unique_ptr<DownloadsRepository::ItemWatch> watch =
        repository.watchByCanonicalCandidates({QStringLiteral("tmdb:603")}, profileId);
    QSignalSpy updated(watch.get(), &WatchedQueryBase::updated);
    ASSERT_TRUE(updated.wait(5000));
    // The value has two layers: the outer one tells whether the watch has answered, the inner one
    // whether a row matched. Here it has answered that no MOVIE exists, though an EPISODE has the
    // same identity.
    EXPECT_EQ(*watch->value(), std::nullopt);

    const qint64 movie = insert(QStringLiteral("tmdb:603"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch->value()->has_value(); }, 5000));
    EXPECT_EQ((*watch->value())->id, movie);
    EXPECT_NE(movie, episode);

    const std::unique_ptr<DownloadsRepository::ItemWatch> episodes =
        repository.watchByCanonicalCandidates({QStringLiteral("tmdb:603")}, profileId, QStringLiteral("EPISODE"));
    // This watch is new and may not have answered, so the outer layer is checked before it is
    // dereferenced; the earlier poll could skip that after its first updated signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return episodes->value() && episodes->value()->has_value(); }, 5000));
    EXPECT_EQ((*episodes->value())->id, episode);

    const std::unique_ptr<DownloadsRepository::ItemWatch> blank = repository.watchByCanonicalCandidates({QStringLiteral("  ")}, profileId);
    QSignalSpy blankUpdated(blank.get(), &WatchedQueryBase::updated);
    // Even without a usable candidate the watch must signal once, or a caller waiting for its
    // first answer would wait on.
    ASSERT_TRUE(blankUpdated.wait(5000));
    EXPECT_EQ(*blank->value(), std::nullopt);
}
