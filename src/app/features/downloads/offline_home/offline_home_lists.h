#pragma once

// The lists of the offline home, read once from the profile's completed downloads: only those whose
// file is on disk are ever listed, and none of a sensitive category while the profile locks them.
// Profile 0 (none active) gives empty lists.
#include "features/downloads/data/downloads_repository.h"
#include "features/downloads/offline_home/offline_tiles.h"

#include <functional>

class HistoryRepository;

class OfflineHomeLists {
public:
    using FileCheck = std::function<bool(const DownloadItem &)>;

    struct Dependencies {
        DownloadsRepository &downloads;
        AppDatabase &database;
        HistoryRepository &history;
        FileCheck fileExists;
        // Whether the sensitive content is locked now; none: it is not.
        std::function<bool()> sensitiveLocked = {};
    };

    explicit OfflineHomeLists(Dependencies dependencies);

    QCoro::Task<QList<OfflineMovieTile>> movies(qint64 profileId);
    QCoro::Task<QList<OfflineSeriesTile>> series(qint64 profileId);
    QCoro::Task<QList<OfflineEpisodeTile>> episodesOf(qint64 profileId, QString seriesKey);
    // Downloads with recorded progress, most recently played first, at most ten; a finished title keeps
    // its full bar.
    QCoro::Task<QList<OfflineContinueTile>> continueWatching(qint64 profileId);

private:
    struct Progress {
        qint64 position = 0;
        std::optional<qint64> duration;
        QDateTime lastPlayedAt;
    };

    QCoro::Task<QList<DownloadItem>> onDisk(qint64 profileId);
    // An episode's from the later of its own progress and the history's.
    QCoro::Task<std::optional<OfflineContinueTile>> continueTileOf(DownloadItem item, qint64 profileId);
    // The history's, under the download's address or its canonical id.
    QCoro::Task<std::optional<Progress>> historyProgressOf(DownloadItem item, QString itemType, qint64 profileId);

    Dependencies m_deps;
};
