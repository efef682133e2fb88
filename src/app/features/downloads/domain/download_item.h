#pragma once

// One row of the downloads table as the rest of the feature passes it around, and its status.
#include "core/database/tables/downloads_table.h"
#include "core/models/channel.h"

#include <QMetaType>
#include <QString>

#include <optional>

enum class DownloadStatus { queued, downloading, paused, completed, failed, canceled };

namespace DownloadStatusText {
// The member whose name equals `text` exactly; queued for anything else.
DownloadStatus fromString(const QString &text);
QString toString(DownloadStatus status);
// Queued, downloading or paused: a transfer that may still write.
bool isActive(DownloadStatus status);
} // namespace DownloadStatusText

// The columns a download is queued with; the rest of a new row takes its defaults (queued, no task,
// nothing written yet).
struct QueuedDownload {
    static constexpr const char *kApplicationSupport = "applicationSupport";

    qint64 profileId = 0;
    QString itemType;
    QString canonicalId;
    QString remoteUrl;
    std::optional<QString> variantLabel;
    QString title;
    std::optional<QString> posterPath;
    std::optional<QString> seriesCanonicalId;
    std::optional<QString> seriesTitle;
    std::optional<qint64> seasonNumber;
    std::optional<qint64> episodeNumber;
    QString baseDirectory = QString::fromLatin1(kApplicationSupport);
    QString relativeDirectory;
    QString filename;
    std::optional<qint64> fileSize;
    // The category of its film or series as it was queued: the locks judge it by that too, once no
    // row of the sources stands for it any more.
    std::optional<QString> category;

    bool operator==(const QueuedDownload &) const = default;
};

// A stored download: what it was queued with, its row id, its progress and its task.
struct DownloadItem : QueuedDownload {
    static constexpr const char *kMovie = "MOVIE";
    static constexpr const char *kEpisode = "EPISODE";
    // Before the canonical id of a completed copy that a new download of the item will replace: this
    // text, the row id and ":". The copy stays playable under its identity meanwhile.
    static constexpr auto kReplacedPrefix = "replaced:";

    qint64 id = 0;
    qint64 bytesDownloaded = 0;
    DownloadStatus status = DownloadStatus::queued;
    std::optional<QString> taskId;
    std::optional<QString> errorMessage;

    static DownloadItem fromRow(const DownloadRow &row);
    // The title the download stands for, as the parental lock judges it: the category it was queued
    // with, its film or episode by address, and the TMDB id of the film or of the episode's series.
    Channel channelTitle() const;
    // Bytes written over the known size, within 0..1; 0 while the size is unknown.
    double progress() const;
    bool isEpisode() const { return itemType == QLatin1String(kEpisode); }
    // The canonical id of the item, also while this copy is set aside for a replacement.
    QString identity() const;

    bool operator==(const DownloadItem &) const = default;
};

Q_DECLARE_METATYPE(DownloadItem)
