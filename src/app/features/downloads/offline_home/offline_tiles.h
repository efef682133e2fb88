#pragma once

// The cards of the offline home, each built from completed downloads whose file is on disk.
#include "features/downloads/domain/download_item.h"

#include <QDateTime>
#include <QList>

#include <optional>

struct OfflineContinueTile {
    DownloadItem download;
    QString title;
    std::optional<QString> posterPath;
    // In the unit of the progress tables.
    qint64 position = 0;
    std::optional<qint64> duration;
    QDateTime lastPlayedAt;

    // Position over duration within 0..1; 0 without a duration above 0.
    double progress() const;
};

struct OfflineMovieTile {
    DownloadItem download;
    QString title;
    std::optional<QString> posterPath;
};

struct OfflineSeriesTile {
    QString seriesKey;
    QString title;
    std::optional<QString> posterPath;
    int episodeCount = 0;
};

struct OfflineEpisodeTile {
    DownloadItem download;
    QString title;
    qint64 seasonNumber = 0;
    qint64 episodeNumber = 0;

    // "S01E05".
    QString seasonEpisodeLabel() const;
};

namespace offline_tiles {

constexpr int kMaxContinueTiles = 10;

// The series key under which an episode download is grouped; none for other downloads or no key.
std::optional<QString> seriesKeyOf(const DownloadItem &item);
// One card per series key in `episodes` (newest completion first), sorted by title in code units.
QList<OfflineSeriesTile> groupSeries(const QList<DownloadItem> &episodes);
// By season, then episode.
void sortEpisodes(QList<OfflineEpisodeTile> &tiles);
// Most recently played first, at most `kMaxContinueTiles`.
void keepLatestPlayed(QList<OfflineContinueTile> &tiles);

} // namespace offline_tiles
