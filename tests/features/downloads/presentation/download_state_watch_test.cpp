// A page's download action names the state of the item's download, with its icon.
#include "features/downloads/presentation/download_state_watch.h"

#include "core/l10n/app_texts.h"
#include "shared/theme/app_icons.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(DownloadStateWatch, TheLabelStatusAndIconFollowTheDownloadsState)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    const auto item = [](DownloadStatus status, qint64 received = 0, std::optional<qint64> size = 1000) {
        DownloadItem download;
        download.status = status;
        download.fileSize = size;
        download.bytesDownloaded = received;
        return std::optional<DownloadItem>(download);
    };
    const auto percent = [](int value) { return QLocale().toString(value) + QLocale().percent(); };
    const struct {
        std::optional<DownloadItem> download;
        QString label;
        QString status;
        int glyph;
    } cases[] = {
        {std::nullopt, texts.downloadAction(), QStringLiteral("none"), AppIcons::kDownloadSimple},
        {item(DownloadStatus::queued), texts.downloadQueued(), QStringLiteral("queued"), AppIcons::kClockCounterClockwise},
        // A share is rounded to a whole percentage; the whole file received but not yet checked stays a share.
        {item(DownloadStatus::downloading, 426), percent(43), QStringLiteral("downloading"), AppIcons::kDownloadSimple},
        {item(DownloadStatus::downloading, 1000), percent(100), QStringLiteral("downloading"), AppIcons::kDownloadSimple},
        {item(DownloadStatus::downloading, 500, std::nullopt), percent(0), QStringLiteral("downloading"), AppIcons::kDownloadSimple},
        {item(DownloadStatus::paused, 456), texts.downloadPaused(), QStringLiteral("paused"), AppIcons::kPause},
        {item(DownloadStatus::completed, 1000), texts.downloadAvailableOffline(), QStringLiteral("completed"), AppIcons::kCheckCircle},
        {item(DownloadStatus::failed), texts.downloadRetry(), QStringLiteral("failed"), AppIcons::kArrowClockwise},
        // A canceled download is as if there were none: the action downloads again.
        {item(DownloadStatus::canceled), texts.downloadAction(), QStringLiteral("none"), AppIcons::kDownloadSimple},
    };
    for (const auto &[download, label, status, glyph] : cases) {
        EXPECT_EQ(DownloadStateWatch::labelOf(download), label) << label.toStdString();
        EXPECT_EQ(DownloadStateWatch::statusOf(download), status) << label.toStdString();
        EXPECT_EQ(DownloadStateWatch::glyphOf(status), glyph) << status.toStdString();
    }
}
