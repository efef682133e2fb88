/*
 * Checks which leftover partial files a sweep deletes, which it keeps, and when the manager starts
 * one by itself. The fixture writes files of chosen ages into the engine's first partial-file
 * folder and runs a collector that shares its engine and test clock, so ages are measured against
 * a time the tests control. Three tests call a collector directly and read its counts; the last
 * goes through the manager and advances the clock to reach its sweeps.
 */
#include "features/downloads/download_manager_fixture.h"

#include <QDir>
#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

class PartialFileSweepTest : public DownloadManagerTest {
protected:
    PartialFileSweepTest() { clock.setNow(QDateTime::currentDateTimeUtc()); }

    QString partialFile(const QString &name, std::chrono::seconds age, qint64 size = 100)
    {
        const QString folder = engine.partialFileDirectories().constFirst();
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'p'));
        // Written out first: a later flush would stamp the file with the current time.
        file.flush();
        // The age is counted back from the test clock, and QFile can only set a file time while
        // the file is open.
        file.setFileTime(clock.now().addSecs(-age.count()), QFileDevice::FileModificationTime);
        return path;
    }

    PartialFileSweepResult sweep(QSet<QString> finished = {})
    {
        return ::waitFor(collector.sweep(std::move(finished), QStringLiteral("test")));
    }

    // Read through this at each call, so a test can switch it between two sweeps of the same
    // collector.
    bool active = false;
    DownloadPartialFileCollector collector{engine, [this]() -> QCoro::Task<bool> { co_return active; }, clock};
};

} // namespace

TEST_F(PartialFileSweepTest, OnlyPartialFilesOfTenMinutesAndMoreAreDeleted)
{
    const QString old = partialFile(QStringLiteral("orvikpart-1"), 600s, 100);
    const QString recent = partialFile(QStringLiteral("orvikpart-2"), 599s, 50);
    const QString noDash = partialFile(QStringLiteral("orvikpart3"), 900s, 10);
    const QString other = partialFile(QStringLiteral("orvikpart-4.mkv"), 900s);
    // A folder with a matching name: if it counted as a candidate, candidatesFound would be 4
    // instead of 3.
    QDir().mkpath(QDir(engine.partialFileDirectories().constFirst()).filePath(QStringLiteral("orvikpart-5")));

    const PartialFileSweepResult result = sweep();
    // The sizes give 100 + 50 + 10 = 160 bytes before; the files aged 600s and 900s go, the one
    // aged 599s stays, which leaves 50. The .mkv file is in none of the counts.
    EXPECT_EQ(result, (PartialFileSweepResult{.candidatesFound = 3, .filesDeleted = 2, .filesKeptRecent = 1,
                                              .deletionsFailed = 0, .bytesBefore = 160, .bytesAfter = 50}));
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_FALSE(QFile::exists(noDash));
    EXPECT_TRUE(QFile::exists(recent));
    EXPECT_TRUE(QFile::exists(other));
}

TEST_F(PartialFileSweepTest, AnActiveRowOrAnUnknownUnfinishedTaskBlocksEveryDeletion)
{
    const QString old = partialFile(QStringLiteral("orvikpart-1"), 3600s);
    active = true;
    // A blocked sweep returns a default result: it does not even report the old file as a
    // candidate.
    EXPECT_EQ(sweep(), PartialFileSweepResult{});
    active = false;

    clip.holdHalfway();
    EngineTask task{.taskId = QStringLiteral("orvik_dl_77"), .url = clip.url(), .filename = QStringLiteral("x.mkv"),
                    .directory = QStringLiteral("downloads")};
    ASSERT_TRUE(engine.enqueue(task));
    // The engine still holds a task that the caller has not listed as finished, so its partial
    // file could be any of those found.
    EXPECT_EQ(sweep(), PartialFileSweepResult{});
    EXPECT_TRUE(QFile::exists(old));
    // Listing the task's id lifts the block, although the engine has not dropped the task yet.
    EXPECT_EQ(sweep({QStringLiteral("orvik_dl_77")}).filesDeleted, 1);
    EXPECT_FALSE(QFile::exists(old));
    engine.cancelTaskWithId(task.taskId);
}

TEST_F(PartialFileSweepTest, AFailedDeletionIsCountedAndTheFileStillCountsAfter)
{
    partialFile(QStringLiteral("orvikpart-1"), 3600s, 70);
    // The fourth argument replaces the deletion step, so the failure does not depend on the
    // platform's file permissions.
    DownloadPartialFileCollector failing(
        engine, []() -> QCoro::Task<bool> { co_return false; }, clock,
        [](const QString &, QString &error) {
            error = QStringLiteral("FileSystemException: busy");
            return false;
        });
    const PartialFileSweepResult result = ::waitFor(failing.sweep({}, QStringLiteral("test")));
    EXPECT_EQ(result.deletionsFailed, 1);
    EXPECT_EQ(result.bytesAfter, 70);
}

TEST_F(PartialFileSweepTest, TheManagerSweepsThirtySecondsAfterStartAndAgainTenMinutesAfterKeepingRecentFiles)
{
    partialFile(QStringLiteral("orvikpart-1"), 10s);
    QSignalSpy swept(&manager, &DownloadManager::sweepFinished);
    ::waitFor(manager.init());
    clock.advance(29s);
    // Runs what is already queued, so that a sweep started too early would have a chance to show
    // up in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(swept.count(), 0);
    clock.advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return swept.count() == 1; }, kWaitMs));
    EXPECT_EQ(swept.at(0).at(0).toString(), QStringLiteral("startup"));
    // The file is only 40s old at the first sweep (10s + 30s) and is kept, which leaves one timer
    // for the next sweep.
    EXPECT_EQ(clock.timerCount(), 1u);

    // The file is now 10 + 30 + 600 = 640s old, past the 600s limit, so this sweep deletes it.
    clock.advance(600s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return swept.count() == 2; }, kWaitMs));
    EXPECT_EQ(swept.at(1).at(0).toString(), QStringLiteral("recent_files"));
    EXPECT_EQ(swept.at(1).at(1).value<PartialFileSweepResult>().filesDeleted, 1);
}
