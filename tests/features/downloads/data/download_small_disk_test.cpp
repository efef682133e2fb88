// Downloads on a real small disk (a 600 KiB tmpfs that a child of the test mounts for itself) that
// already holds a film, or, where no disk can be mounted, in a child whose files may not grow past a
// limit: a disk that fills during a transfer says "Not enough storage space", whether a later write or
// the first one is refused; the bytes written wait in the partial file, which the storage tile counts,
// a resume while there is still no room stops again with them kept, and the transfer goes on from them
// once there is room; the film already there stays whole.
#include "core/l10n/app_texts.h"
#include "features/downloads/presentation/download_list_model.h"
#include "features/downloads/presentation/storage_usage_model.h"

#include "features/downloads/download_manager_fixture.h"
#include "small_disk.h"

#include <QSignalSpy>
#include <QStorageInfo>

namespace {

constexpr int kDiskKiB = 600;
constexpr qsizetype kFilmBytes = 300 * 1024;
// Under a file limit the database and its journal must stay below it: the limit is far above them.
constexpr int kFileLimitKiB = 8 * 1024;

// Beyond what the disk, or the limit, leaves for it.
qsizetype clipBytes()
{
    return small_disk::fileLimit() ? *small_disk::fileLimit() + 4 * 1024 * 1024 : 512 * 1024;
}

class SmallDiskDownloadTest : public DownloadManagerTest {
protected:
    SmallDiskDownloadTest()
        : DownloadManagerTest(small_disk::folder(), clipBytes())
    {
    }

    QString statusLine(qint64 id) { return DownloadListModel::statusLineOf(*row(id), QStringLiteral("en")); }
    qint64 spaceUsed() { return StorageUsageModel::usedBytesOf(::waitFor(repository.getAll(profileId)), manager); }
    qint64 keptBytes(const DownloadItem &item) { return QFileInfo(engine.partialFilePath(*item.taskId)).size(); }

    // Resumes the download and waits until the engine stopped it again and every update reached the row.
    bool resumeUntilStoppedAgain(qint64 id)
    {
        QSignalSpy updates(&engine, &DownloadTaskEngine::updated);
        QSignalSpy mirrored(&manager, &DownloadManager::updateMirrored);
        if (!::waitFor(manager.resume(*row(id))))
            return false;
        return QTest::qWaitFor(
            [&] {
                const bool stopped = std::any_of(updates.cbegin(), updates.cend(), [](const QList<QVariant> &arguments) {
                    const auto update = arguments.at(0).value<EngineUpdate>();
                    return update.kind == EngineUpdate::Kind::status && update.status == EngineTaskStatus::paused;
                });
                return stopped && mirrored.count() == updates.count();
            },
            kWaitMs);
    }
};

} // namespace

TEST(DownloadOnSmallDisk, ADiskThatFillsSaysNotEnoughStorageAndKeepsTheBytesForAResume)
{
    QTemporaryDir folder;
    const small_disk::Run run =
        small_disk::runTest(QStringLiteral("SmallDiskDownloadTest.FillsDuringTransfers"), folder.path(), kDiskKiB);
    if (run.outcome == small_disk::Run::Outcome::unavailable)
        GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(run.outcome, small_disk::Run::Outcome::passed) << run.output.toStdString();
}

TEST(DownloadOnSmallDisk, AFileLimitSaysNotEnoughStorageAndKeepsTheBytesForAResume)
{
    QTemporaryDir folder;
    const small_disk::Run run = small_disk::runTestWithFileLimit(QStringLiteral("SmallDiskDownloadTest.FillsDuringTransfers"),
                                                                 folder.path(), kFileLimitKiB);
    if (run.outcome == small_disk::Run::Outcome::unavailable)
        GTEST_SKIP() << "no file limit can be set here";
    EXPECT_EQ(run.outcome, small_disk::Run::Outcome::passed) << run.output.toStdString();
}

TEST_F(SmallDiskDownloadTest, FillsDuringTransfers)
{
    if (small_disk::folder().isEmpty())
        GTEST_SKIP() << "runs in the child that DownloadOnSmallDisk starts, on its own disk";
    const std::optional<qint64> fileLimit = small_disk::fileLimit();
    if (!fileLimit)
        ASSERT_EQ(QStorageInfo(supportPath).fileSystemType(), "tmpfs");
    ::waitFor(manager.init());
    const AppLocalizations &texts = AppTexts::instance().table();

    const DownloadItem film = completedDownload(QStringLiteral("tmdb:9"));
    const QByteArray filmBytes(kFilmBytes, 'f');
    {
        QFile file(*manager.resolveFullPath(film));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(filmBytes), kFilmBytes);
    }

    // The disk fills part-way through the transfer.
    const DownloadItem movie = start(request(QStringLiteral("tmdb:1")));
    ASSERT_TRUE(waitForStatus(movie.id, DownloadStatus::paused))
        << DownloadStatusText::toString(row(movie.id)->status).toStdString() << " "
        << row(movie.id)->errorMessage.value_or(QString()).toStdString();
    EXPECT_EQ(row(movie.id)->errorMessage, QStringLiteral("insufficient_storage"));
    EXPECT_EQ(statusLine(movie.id), texts.downloadInsufficientStorage());
    const qint64 kept = keptBytes(movie);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, clipBytes());
    if (fileLimit)
        EXPECT_EQ(kept, *fileLimit) << "the write that crossed the limit kept the part it wrote";
    EXPECT_EQ(fileOf(film), filmBytes);
    EXPECT_EQ(spaceUsed(), kFilmBytes + kept) << "the bytes kept for the resume count as used";

    // Resumed while there is still no room, it stops at its first write and still keeps its bytes.
    ASSERT_TRUE(resumeUntilStoppedAgain(movie.id));
    EXPECT_EQ(row(movie.id)->status, DownloadStatus::paused);
    EXPECT_EQ(row(movie.id)->errorMessage, QStringLiteral("insufficient_storage"));
    const qint64 keptAfterResume = keptBytes(movie);
    EXPECT_GE(keptAfterResume, kept);
    EXPECT_EQ(fileOf(film), filmBytes);

    // On the full disk the next download is refused at its first write, in a folder of its own (a
    // limit on each file leaves a new one room).
    if (!fileLimit) {
        DownloadRequest episode = request(QStringLiteral("episode_tmdb:5"), QStringLiteral("Pilot"));
        episode.itemType = QStringLiteral("EPISODE");
        episode.relativeDirectory = QStringLiteral("downloads/profile_%1/series/Dark").arg(profileId);
        const DownloadItem refused = start(episode);
        ASSERT_TRUE(waitForStatus(refused.id, DownloadStatus::failed));
        EXPECT_EQ(row(refused.id)->errorMessage, QStringLiteral("insufficient_storage"));
        EXPECT_EQ(statusLine(refused.id), texts.downloadInsufficientStorage());
        EXPECT_EQ(fileOf(film), filmBytes);
    }

    // Room is made: the transfer goes on from the bytes it kept.
    ::waitFor(manager.deleteCompleted(*row(film.id)));
    if (fileLimit)
        small_disk::liftFileLimit();
    ASSERT_TRUE(::waitFor(manager.resume(*row(movie.id))));
    ASSERT_TRUE(waitForStatus(movie.id, DownloadStatus::completed));
    EXPECT_EQ(fileOf(*row(movie.id)), clip.body());
    EXPECT_EQ(clip.rangesAsked().back(), "bytes=" + std::to_string(keptAfterResume) + "-");
    EXPECT_EQ(row(movie.id)->errorMessage.value_or(QString()), QString()) << "the stop for lack of room is over";
}
