#pragma once

// The steps of a sync run that belong to stores of other features (hidden channels, favourites, history,
// episode progress, guide sources, offsets and reminders). Each feature hands the sync manager one
// adapter per store; a step without one is skipped.
#include <QString>

#include <QCoro/QCoroTask>

class CloudSyncStep {
public:
    virtual ~CloudSyncStep() = default;

    // True when the local data changed. The stores report their own failures as "no change", except the
    // guide sources, whose failures end the run.
    virtual QCoro::Task<bool> sync(QString backendProfileId, QString accessToken) = 0;
};

struct CloudSyncSteps {
    // HiddenLiveTvChannelsRepository.refreshFromBackend
    CloudSyncStep *hiddenChannels = nullptr;
    // FavoritesRepository.syncFavorites
    CloudSyncStep *favorites = nullptr;
    // HistoryRepository.syncHistory
    CloudSyncStep *history = nullptr;
    // EpisodeWatchRepository.syncEpisodeWatchProgress
    CloudSyncStep *episodeProgress = nullptr;
    // EpgSourcesRepository.syncEpgSources
    CloudSyncStep *epgSources = nullptr;
    // EpgOffsetsRepository.syncEpgOffsets
    CloudSyncStep *epgOffsets = nullptr;
    // EpgRemindersRepository.syncEpgReminders
    CloudSyncStep *epgReminders = nullptr;
};
