#include "features/history/providers/watch_cloud_sync_steps.h"

#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"

WatchCloudSyncSteps::WatchCloudSyncSteps(HistoryRepository &history, EpisodeWatchRepository &episodes)
    : m_history(history)
    , m_episodes(episodes)
{
}

// The repositories send with the token that the account holds when each request leaves.
QCoro::Task<bool> WatchCloudSyncSteps::HistoryStep::sync(QString backendProfileId, QString)
{
    co_return co_await m_history.syncHistory(std::move(backendProfileId));
}

QCoro::Task<bool> WatchCloudSyncSteps::EpisodeStep::sync(QString backendProfileId, QString)
{
    co_return co_await m_episodes.syncEpisodeWatchProgress(std::move(backendProfileId));
}
