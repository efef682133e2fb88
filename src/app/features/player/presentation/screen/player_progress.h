#pragma once

// Where the screen writes the viewer's progress: every 10 s while an on-demand item plays, on app
// lifecycle changes, on leaving and before the next episode (the checkpoint policy decides which of them
// write and which reach the account); the record of each live channel opened; the favourite state of
// the playing item and its toggle.
#include "features/player/domain/playback_checkpoint_coordinator.h"
#include "features/player/domain/playback_checkpoint_policy.h"

#include <QDateTime>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class ClockTimer;
class EnginePlayerScreenState;

class PlayerProgress {
public:
    static constexpr std::chrono::seconds kAutoSaveInterval{10};

    explicit PlayerProgress(EnginePlayerScreenState &screen);
    ~PlayerProgress();

    QCoro::Task<> saveCurrentPosition(bool forceOnExit, std::optional<bool> overrideWatched,
                                      CheckpointTrigger trigger = CheckpointTrigger::exit);
    bool hasPlaybackToCheckpoint() const;
    void startAutoSaveTimer();
    void stopAutoSaveTimer();
    QCoro::Task<> requestLifecycleCheckpoint() { return m_lifecycle.request(); }
    // The profile progress is written for, read once when the start sequence finishes.
    void setCheckpointProfileId(std::optional<QString> profileId) { m_checkpointProfileId = std::move(profileId); }

    void handlePlaybackPositionChanged(std::chrono::milliseconds position);
    void recordLiveChannelView();
    // Yields the answer of the mark-as-watched prompt; none when it was dismissed.
    QCoro::Task<std::optional<bool>> showMarkAsWatchedDialog(double share);

    QCoro::Task<> checkFavoriteStatus();
    QCoro::Task<> toggleFavorite();

private:
    QCoro::Task<> scheduleTick();
    std::optional<QString> resolveProfile() const;
    QCoro::Task<> saveEpisode(qint64 position, qint64 duration, QString profile, bool remote);
    QCoro::Task<> saveOther(qint64 position, qint64 duration, QString profile, bool remote, bool watched);

    EnginePlayerScreenState &m_screen;
    PlaybackCheckpointCoordinator m_periodic;
    PlaybackCheckpointCoordinator m_lifecycle;
    std::unique_ptr<ClockTimer> m_autoSaveTimer;
    std::optional<QDateTime> m_lastLocalCheckpointAt;
    std::optional<QDateTime> m_lastRemoteCheckpointAt;
    std::optional<std::chrono::milliseconds> m_lastCheckpointPosition;
    std::optional<qint64> m_lastSavedPositionSeconds;
    std::optional<QString> m_checkpointProfileId;
};
