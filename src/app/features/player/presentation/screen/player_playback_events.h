#pragma once

// The engine's events of the attempt that runs (position, completion, playing, buffering, errors), kept
// from older attempts by their generation and address; the app lifecycle (pause in the background,
// play again on return); the dispatch of an engine error to the recovery it calls for; and the watch for
// a started stream that buffers without moving, which fails like a lost connection.
#include "features/player/domain/playback_lifecycle.h"

#include <QMetaObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class ClockTimer;
class EnginePlayerScreenState;

class PlayerPlaybackEvents {
public:
    explicit PlayerPlaybackEvents(EnginePlayerScreenState &screen) : m_screen(screen) {}
    ~PlayerPlaybackEvents();

    void attach(QString providerKind, bool softwareDecoding, QString streamKind,
                std::optional<qint64> resumePositionSeconds);
    QCoro::Task<> cancel();
    void cancelNow();

    void onApplicationStateChanged(ApplicationLifecycleState state);
    void resetRebufferCount() { m_rebufferCount = 0; }

private:
    struct Attempt {
        int generation = 0;
        QString streamUrl;
        QString providerKind;
        QString streamKind;
    };
    bool owns(const Attempt &attempt) const;
    void onPosition(const Attempt &attempt, std::chrono::milliseconds position);
    void onCompleted(const Attempt &attempt, bool completed);
    void onPlaying(const Attempt &attempt, bool playing);
    void onBuffering(const Attempt &attempt, bool buffering);
    QCoro::Task<> onError(Attempt attempt, QString text);
    void logEngineError(const QString &text, bool playsOn);
    std::chrono::seconds stallLimit() const;
    void watchForStall(const Attempt &attempt);
    void onStallLimit(const Attempt &attempt);
    QCoro::Task<> checkpointThenPause();
    QCoro::Task<> resumeAfterLifecyclePause();

    EnginePlayerScreenState &m_screen;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_pausedByLifecycle = false;
    int m_rebufferCount = 0;
    QString m_lastLoggedError;
    std::optional<qint64> m_lastLoggedErrorAtMs;
    std::unique_ptr<ClockTimer> m_stallTimer;
    std::chrono::milliseconds m_stallPosition{0};
};
