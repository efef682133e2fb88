#pragma once

// A playback backend whose state and events the test sets: each open waits until the test answers it
// (or answers at once with `openAnswersAtOnce`), so that events and answers can arrive in any order.
#include "features/player/playback/player_backend.h"

#include "core/network/shared_outcome.h"

#include <deque>
#include <stdexcept>

class ScriptedPlayerBackend final : public PlayerBackend {
public:
    PlayerState state() const override { return m_state; }
    PlayerStream &stream() override { return m_stream; }
    NativePlayer platform() override
    {
        return NativePlayer([](const QString &, const QString &) -> QCoro::Task<> { co_return; });
    }
    PlayerBackendKind backendKind() const override { return PlayerBackendKind::libmpv; }
    EngineVideoOutput *videoOutput() const override { return nullptr; }
    QString subtitleText() const override { return {}; }

    QCoro::Task<> open(const Media &media, bool) override
    {
        opened.append(media);
        if (openAnswersAtOnce)
            co_return;
        SharedOutcome<bool> answer;
        m_pendingOpens.push_back(answer);
        if (!co_await answer)
            throw std::runtime_error("open failed");
    }
    QCoro::Task<> play() override { co_return; }
    QCoro::Task<> pause() override { co_return; }
    QCoro::Task<> playOrPause() override { co_return; }
    QCoro::Task<> seek(std::chrono::milliseconds) override { co_return; }
    QCoro::Task<> stop() override { co_return; }
    QCoro::Task<> setVolume(double) override { co_return; }
    QCoro::Task<> setAudioTrack(const AudioTrack &) override { co_return; }
    QCoro::Task<> setSubtitleTrack(const SubtitleTrack &) override { co_return; }
    QCoro::Task<> dispose() override
    {
        ++disposals;
        while (!m_pendingOpens.empty())
            answerOpen(false);
        co_return;
    }

    // Answers the oldest open that waits, if any.
    void answerOpen(bool success)
    {
        if (m_pendingOpens.empty())
            return;
        SharedOutcome<bool> pending = m_pendingOpens.front();
        m_pendingOpens.pop_front();
        pending.set(success);
    }
    // The engine plays and shows moving pictures.
    void startPlaying()
    {
        m_state.playing = true;
        m_state.position = std::chrono::milliseconds(400);
        emit m_stream.playingChanged(true);
        emit m_stream.positionChanged(m_state.position);
    }
    void fail(const QString &text) { emit m_stream.error(text); }

    QList<Media> opened;
    bool openAnswersAtOnce = false;
    int disposals = 0;

private:
    PlayerState m_state;
    PlayerStream m_stream;
    std::deque<SharedOutcome<bool>> m_pendingOpens;
};
