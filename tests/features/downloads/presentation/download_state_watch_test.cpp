// The film page's download action names the state of the film's download.
#include "features/downloads/presentation/download_state_watch.h"

#include "core/l10n/app_texts.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(DownloadStateWatch, TheLabelFollowsTheDownloadsState)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    const auto item = [](DownloadStatus status, qint64 received = 0) {
        DownloadItem download;
        download.status = status;
        download.fileSize = 1000;
        download.bytesDownloaded = received;
        return std::optional<DownloadItem>(download);
    };
    const struct {
        std::optional<DownloadItem> download;
        QString label;
    } cases[] = {
        {std::nullopt, texts.downloadAction()},
        {item(DownloadStatus::queued), texts.downloadQueued()},
        {item(DownloadStatus::downloading, 456), QLocale().toString(45) + QLocale().percent()},
        {item(DownloadStatus::paused, 456), texts.downloadPaused()},
        {item(DownloadStatus::completed, 1000), texts.downloadCompleted()},
        {item(DownloadStatus::failed), texts.downloadRetry()},
        {item(DownloadStatus::canceled), texts.downloadAction()},
    };
    for (const auto &[download, label] : cases)
        EXPECT_EQ(DownloadStateWatch::labelOf(download), label) << label.toStdString();
}
