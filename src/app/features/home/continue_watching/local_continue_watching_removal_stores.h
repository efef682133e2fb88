#pragma once

// The removal's stores on this device: the history and episode-progress repositories, and the episodes
// table. The restore point is a copy of the profile's progress rows; the repositories put back those
// that went and withdraw their removal from the account.
#include "core/database/tables/episode_watch_progress_table.h"
#include "core/database/tables/playback_progress_table.h"
#include "features/home/continue_watching/continue_watching_removal.h"

#include <vector>

class AppDatabase;
class EpisodeWatchRepository;
class HistoryRepository;

class LocalContinueWatchingRemovalStores : public ContinueWatchingRemovalStores {
public:
    LocalContinueWatchingRemovalStores(AppDatabase &db, HistoryRepository &history, EpisodeWatchRepository &episodes);

    QCoro::Task<> keepRestorePoint(QString profileId) override;
    QCoro::Task<> restore() override;
    QCoro::Task<bool> lostAnyKeptRow() override;
    QCoro::Task<> removeEpisodeProgress(qint64 episodeId, qint64 profileNumber) override;
    QCoro::Task<> removeSeriesProgress(qint64 profileNumber, qint64 seriesId) override;
    QCoro::Task<QStringList> seriesEpisodeStreamUrls(qint64 seriesId, qint64 profileNumber) override;
    QCoro::Task<> removeFromHistory(QString itemId, QString itemType, QString profileId) override;

private:
    struct RestorePoint {
        std::vector<PlaybackProgressData> history;
        std::vector<EpisodeWatchProgressData> episodes;
    };

    AppDatabase &m_db;
    HistoryRepository &m_history;
    EpisodeWatchRepository &m_episodes;
    RestorePoint m_kept;
    QString m_keptProfileId;
    qint64 m_keptProfileNumber = 0;
};

// The removal from this device's stores, as the home rail and the continue-watching page make it.
QCoro::Task<bool> removeContinueWatchingItem(HistoryItem entry, QString profileId);
