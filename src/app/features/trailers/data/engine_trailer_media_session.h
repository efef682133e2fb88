#pragma once

// A trailer media session over one native engine session: the one-shot start with its time limit,
// the events, and the release that runs every step once.
#include "core/concurrency/shared_task.h"
#include "features/trailers/data/trailer_native_media_session.h"
#include "features/trailers/domain/trailer_media_session.h"
// After the task headers: on its own this header misses the standard utilities it uses.
#include "core/network/shared_outcome.h"

#include <QMetaObject>

#include <chrono>
#include <memory>
#include <optional>

class Clock;

class EngineTrailerMediaSession final : public TrailerMediaSession, public std::enable_shared_from_this<EngineTrailerMediaSession> {
public:
    EngineTrailerMediaSession(std::unique_ptr<TrailerNativeMediaSession> native, QString videoUrl,
                              std::optional<QString> audioUrl, Clock &clock, std::chrono::milliseconds playLimit);
    ~EngineTrailerMediaSession() override;

    QCoro::Task<> initialize(double volume);

    std::unique_ptr<TrailerEventSubscription> listen(TrailerEventListener listener) override;
    QCoro::Task<> play() override;
    void setVolume(double volume) override;
    EngineVideoOutput *videoOutput() const override;
    QCoro::Task<> dispose() override;

private:
    QCoro::Task<> start();
    QCoro::Task<> release();
    void emitEvent(const TrailerPlaybackEvent &event);

    std::unique_ptr<TrailerNativeMediaSession> m_native;
    QString m_videoUrl;
    std::optional<QString> m_audioUrl;
    Clock &m_clock;
    // How long play() waits for the first frame and the playing state.
    std::chrono::milliseconds m_playLimit;
    TrailerEventBroadcast m_events;
    std::optional<SharedOutcome<int>> m_startEnding;
    std::optional<SharedOutcome<bool>> m_playingSignal;
    QMetaObject::Connection m_playingConnection;
    QMetaObject::Connection m_completedConnection;
    QMetaObject::Connection m_errorConnection;
    std::optional<SharedTask<>> m_play;
    std::optional<SharedTask<>> m_dispose;
    bool m_disposed = false;
    bool m_readyEmitted = false;
    bool m_playingEmitted = false;
};
