// The storage tile measures again only when the completed files or the statuses change, never at a
// progress write of a running download; a completed file that is gone or cannot be measured counts 0,
// and the partial file a stopped download keeps for a resume counts with the rest.
#include "features/downloads/presentation/storage_usage_model.h"

#include "features/downloads/download_manager_fixture.h"

namespace {

// Builds an in-memory record that is not stored in the database. The directory, file name and task
// id depend only on the id, so two records with equal id and status differ at most in
// bytesDownloaded.
DownloadItem itemOf(qint64 id, DownloadStatus status, qint64 bytes = 0)
{
    DownloadItem item;
    item.id = id;
    item.status = status;
    item.bytesDownloaded = bytes;
    item.relativeDirectory = QStringLiteral("downloads/profile_1/movies");
    item.filename = QStringLiteral("Film-%1.mkv").arg(id);
    item.taskId = DownloadManager::taskIdFor(id);
    return item;
}

} // namespace

TEST(StorageUsageSignature, TheFilesTheirPlacesAndTheStatusesCountButNotTheProgress)
{
    const QList<DownloadItem> before{itemOf(1, DownloadStatus::completed), itemOf(2, DownloadStatus::downloading, 10)};
    const QString signature = StorageUsageModel::filesSignature(before);
    // Only the byte count of item 2 moves, from 10 to 900, so the signature must stay equal.
    EXPECT_EQ(StorageUsageModel::filesSignature({itemOf(1, DownloadStatus::completed), itemOf(2, DownloadStatus::downloading, 900)}),
              signature)
        << "a progress write";
    EXPECT_NE(StorageUsageModel::filesSignature({itemOf(1, DownloadStatus::completed), itemOf(2, DownloadStatus::completed)}), signature)
        << "a download that completes";
    EXPECT_NE(StorageUsageModel::filesSignature({itemOf(1, DownloadStatus::completed), itemOf(2, DownloadStatus::paused, 10)}), signature)
        << "a download that stops";
    EXPECT_NE(StorageUsageModel::filesSignature({itemOf(2, DownloadStatus::downloading, 10)}), signature) << "a completed one deleted";
    EXPECT_TRUE(StorageUsageModel::filesSignature({}).isEmpty());
}

TEST_F(DownloadManagerTest, TheSpaceUsedCountsTheFilesOnDiskAndThePartialFilesKept)
{
    const DownloadItem kept = completedDownload(QStringLiteral("tmdb:1"));
    const DownloadItem gone = completedDownload(QStringLiteral("tmdb:2"));
    // Only the file goes; the record still says completed, so its size has to come from the disk
    // and adds 0.
    QFile::remove(*manager.resolveFullPath(gone));
    DownloadItem elsewhere = completedDownload(QStringLiteral("tmdb:3"));
    elsewhere.baseDirectory = QStringLiteral("nowhere");
    DownloadItem running = *row(completedDownload(QStringLiteral("tmdb:4")).id);
    // The status changes in this copy alone. Its finished file is still on disk, yet the expected
    // sum leaves it out because the status says it is running.
    running.status = DownloadStatus::downloading;
    const qint64 keptSize = QFileInfo(*manager.resolveFullPath(kept)).size();
    EXPECT_EQ(StorageUsageModel::usedBytesOf({kept, gone, elsewhere, running}, manager), keptSize);

    // The partial path follows from the task id, so this record needs no database row.
    DownloadItem stopped = itemOf(5, DownloadStatus::paused, 3);
    const QString partial = engine.partialFilePath(*stopped.taskId);
    // QFile::open does not create missing directories, so without this step the open below could
    // fail.
    QDir().mkpath(QFileInfo(partial).absolutePath());
    QFile file(partial);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    // Closing flushes the buffered bytes; measured earlier, the file could still show a size of 0
    // instead of 3.
    file.close();
    EXPECT_EQ(StorageUsageModel::usedBytesOf({kept, stopped}, manager), keptSize + 3);
}
