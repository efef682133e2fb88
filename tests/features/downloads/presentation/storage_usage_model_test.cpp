// The storage tile measures again only when the completed files change, never at a progress write of a
// running download; a completed file that is gone or cannot be measured counts 0.
#include "features/downloads/presentation/storage_usage_model.h"

#include "features/downloads/download_manager_fixture.h"

namespace {

DownloadItem itemOf(qint64 id, DownloadStatus status, qint64 bytes = 0)
{
    DownloadItem item;
    item.id = id;
    item.status = status;
    item.bytesDownloaded = bytes;
    item.relativeDirectory = QStringLiteral("downloads/profile_1/movies");
    item.filename = QStringLiteral("Film-%1.mkv").arg(id);
    return item;
}

} // namespace

TEST(StorageUsageSignature, OnlyTheCompletedFilesAndTheirPlacesCount)
{
    const QList<DownloadItem> before{itemOf(1, DownloadStatus::completed), itemOf(2, DownloadStatus::downloading, 10)};
    const QString signature = StorageUsageModel::completedSignature(before);
    EXPECT_EQ(StorageUsageModel::completedSignature({itemOf(1, DownloadStatus::completed), itemOf(2, DownloadStatus::downloading, 900)}),
              signature)
        << "a progress write";
    EXPECT_NE(StorageUsageModel::completedSignature({itemOf(1, DownloadStatus::completed), itemOf(2, DownloadStatus::completed)}), signature)
        << "a download that completes";
    EXPECT_NE(StorageUsageModel::completedSignature({itemOf(2, DownloadStatus::downloading, 10)}), signature) << "a completed one deleted";
    EXPECT_TRUE(StorageUsageModel::completedSignature({}).isEmpty());
}

TEST_F(DownloadManagerTest, TheSpaceUsedCountsTheCompletedFilesOnDiskOnly)
{
    const DownloadItem kept = completedDownload(QStringLiteral("tmdb:1"));
    const DownloadItem gone = completedDownload(QStringLiteral("tmdb:2"));
    QFile::remove(*manager.resolveFullPath(gone));
    DownloadItem elsewhere = completedDownload(QStringLiteral("tmdb:3"));
    elsewhere.baseDirectory = QStringLiteral("nowhere");
    DownloadItem running = *row(completedDownload(QStringLiteral("tmdb:4")).id);
    running.status = DownloadStatus::downloading;
    EXPECT_EQ(StorageUsageModel::usedBytesOf({kept, gone, elsewhere, running}, manager), QFileInfo(*manager.resolveFullPath(kept)).size());
}
