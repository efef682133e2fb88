#pragma once

// The watch history's steps of an account sync run: the whole sync of the profile's history, then that
// of its episode progress.
#include "core/sync/cloud_sync_steps.h"

class EpisodeWatchRepository;
class HistoryRepository;

class WatchCloudSyncSteps {
public:
    WatchCloudSyncSteps(HistoryRepository &history, EpisodeWatchRepository &episodes);

    CloudSyncStep *history() { return &m_history; }
    CloudSyncStep *episodeProgress() { return &m_episodes; }

private:
    class HistoryStep final : public CloudSyncStep {
    public:
        explicit HistoryStep(HistoryRepository &history)
            : m_history(history)
        {
        }
        QCoro::Task<bool> sync(QString backendProfileId, QString accessToken) override;

    private:
        HistoryRepository &m_history;
    };

    class EpisodeStep final : public CloudSyncStep {
    public:
        explicit EpisodeStep(EpisodeWatchRepository &episodes)
            : m_episodes(episodes)
        {
        }
        QCoro::Task<bool> sync(QString backendProfileId, QString accessToken) override;

    private:
        EpisodeWatchRepository &m_episodes;
    };

    HistoryStep m_history;
    EpisodeStep m_episodes;
};
