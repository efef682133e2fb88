/*
 * Runs the home snapshot repository against a real database and checks what it stores, caches,
 * discards and reports. The fixture waits for each coroutine, so a test reads as plain sequential
 * calls, and storePayload writes a row behind the repository's back. That detour is what tells a
 * cached answer from a decoded one and lets a test plant a document that the repository would not
 * write itself. The last test leaves the waiting aside to control the order in which tasks end.
 */
#include "features/home/data/home_snapshot_repository.h"

#include "features/home/home_snapshot_fixture.h"
#include "features/playlist/data/repository_database_fixture.h"

#include <QJsonDocument>

#include <future>

namespace {

class HomeSnapshotRepositoryTest : public RepositoryDatabaseTest {
protected:
    std::optional<HomeSnapshot> read(qint64 profile) { return ::waitFor(repository.read(profile)); }
    bool write(qint64 profile, const HomeSnapshot &snapshot) { return ::waitFor(repository.write(profile, snapshot)); }
    qint64 storedRows() { return count(QStringLiteral("SELECT COUNT(*) FROM home_snapshots")); }
    // The default second is 2026-05-01 20:00:00 UTC, the same as capturedAt without its 400
    // milliseconds. A payload stored with it therefore looks unchanged to a repository that has
    // cached a snapshot of that time.
    void storePayload(const QString &payload, qint64 updatedSecond = 1777665600)
    {
        execute(QStringLiteral("INSERT OR REPLACE INTO home_snapshots (profile_id, snapshot_version, payload_json, updated_at) VALUES (?, 1, ?, ?)"),
                {profileId, payload, updatedSecond});
    }

    const QDateTime capturedAt{QDate(2026, 5, 1), QTime(20, 0, 0, 400), Qt::UTC};
    // This initializer runs while the fixture is constructed, before SetUp, so db must already
    // point to an open database by then.
    HomeSnapshotRepository repository{*db};
};

} // namespace

TEST_F(HomeSnapshotRepositoryTest, WrittenSnapshotReadsBackFromTheFile)
{
    const HomeSnapshot snapshot = smallHomeSnapshot(capturedAt);
    ASSERT_TRUE(write(profileId, snapshot));
    EXPECT_EQ(count(QStringLiteral("SELECT updated_at FROM home_snapshots WHERE profile_id = ?"), {profileId}), 1777665600);

    // A second repository has nothing cached, so its answer must be decoded from the row; the next
    // line asks the one that wrote it.
    HomeSnapshotRepository freshStart{*db};
    EXPECT_EQ(::waitFor(freshStart.read(profileId)), snapshot);
    EXPECT_EQ(read(profileId), snapshot);
}

TEST_F(HomeSnapshotRepositoryTest, CacheServesOnlyWhileTheStoredSecondMatches)
{
    ASSERT_TRUE(write(profileId, smallHomeSnapshot(capturedAt, homeMovie(1, QStringLiteral("Cached")))));
    const QString other = QString::fromUtf8(
        QJsonDocument(smallHomeSnapshot(capturedAt, homeMovie(2, QStringLiteral("Stored"))).toJson()).toJson(QJsonDocument::Compact));

    storePayload(other, 1777665600);
    EXPECT_EQ(read(profileId)->spotlight->title, QStringLiteral("Cached")) << "same second: the row is not decoded again";
    // One second more is enough to make the cached snapshot stale, and the row is decoded.
    storePayload(other, 1777665601);
    EXPECT_EQ(read(profileId)->spotlight->title, QStringLiteral("Stored"));

    execute(QStringLiteral("DELETE FROM profiles WHERE id = ?"), {profileId});
    EXPECT_FALSE(read(profileId).has_value()) << "the row went with its profile";
}

TEST_F(HomeSnapshotRepositoryTest, UnreadableOrCredentialBearingDocumentsAreDiscarded)
{
    const HomeSnapshot withPassword = smallHomeSnapshot(capturedAt);
    QJsonObject old = withPassword.toJson();
    // toJson strips credentials from addresses, so one that carries them has to be put into the
    // finished text. The rest of the document stays valid, which leaves the address as the one
    // reason to refuse it.
    const QString json = QString::fromUtf8(QJsonDocument(old).toJson(QJsonDocument::Compact))
                             .replace(QStringLiteral("http://vod.test/7.mkv"), QStringLiteral("http://portal.test/movie/alice/s3cret/7.mkv"));
    for (const QString &payload : {QStringLiteral("[1,2]"), QStringLiteral("{not json"), QStringLiteral(R"({"snapshotVersion":2})"), json}) {
        storePayload(payload);
        EXPECT_FALSE(read(profileId).has_value()) << payload.toStdString();
        // A refused document is also deleted, so the next start does not meet it again.
        EXPECT_EQ(storedRows(), 0) << payload.toStdString();
    }
}

TEST_F(HomeSnapshotRepositoryTest, ProfileWithoutRowOrIdGivesNothing)
{
    const HomeSnapshot snapshot = smallHomeSnapshot(capturedAt);
    EXPECT_FALSE(write(0, snapshot));
    EXPECT_FALSE(read(0).has_value());
    ::waitFor(repository.clear(0));
    EXPECT_FALSE(read(profileId).has_value());
    EXPECT_EQ(storedRows(), 0);
}

TEST_F(HomeSnapshotRepositoryTest, FailedWriteIsReportedAndKeepsThePreviousSnapshot)
{
    const HomeSnapshot first = smallHomeSnapshot(capturedAt);
    ASSERT_TRUE(write(profileId, first));
    // The trigger fires on UPDATE, so the test relies on a second write for the same profile
    // updating its row in place. The first write is an insert and has to come before it.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON home_snapshots BEGIN SELECT RAISE(ABORT, 'disk full'); END"));

    EXPECT_FALSE(write(profileId, smallHomeSnapshot(capturedAt.addSecs(60))));
    EXPECT_FALSE(write(profileId + 40, first)) << "no such profile";
    EXPECT_EQ(read(profileId), first);
}

// The player stopping releases the repository while a read and a write that the home started still wait
// for the database: each ends without touching the repository, and the row written stays.
TEST_F(HomeSnapshotRepositoryTest, AReadAndAWriteStillWaitingWhenTheRepositoryGoesEndWithoutIt)
{
    auto released = std::make_unique<HomeSnapshotRepository>(*db);
    const HomeSnapshot first = smallHomeSnapshot(capturedAt);
    const HomeSnapshot later = smallHomeSnapshot(capturedAt.addSecs(60), homeMovie(2, QStringLiteral("Later")));
    ASSERT_TRUE(::waitFor(released->write(profileId, first)));
    // The database thread is held, so that both wait for it whatever the machine's speed.
    std::promise<void> open;
    // The shared future makes the lambda copyable, and the read keeps the database busy until open
    // is set.
    QCoro::Task<int> held = db->read([gate = open.get_future().share()](DbSession &) {
        gate.wait();
        return 0;
    });
    QCoro::Task<std::optional<HomeSnapshot>> reading = released->read(profileId);
    QCoro::Task<bool> writing = released->write(profileId, later);
    // The repository must go before the gate opens; in the other order both tasks could finish
    // while it still exists, and the test would prove nothing.
    released.reset();
    open.set_value();
    ::waitFor(std::move(held));
    // The read gives nothing although a row exists, while the write reports what the database did.
    // The fixture's own repository then finds the later snapshot.
    EXPECT_FALSE(::waitFor(std::move(reading)).has_value());
    EXPECT_TRUE(::waitFor(std::move(writing))) << "the database stored the row";
    EXPECT_EQ(read(profileId), later);
}
