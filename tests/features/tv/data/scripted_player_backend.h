#pragma once

// A playback backend whose state and events the test sets: each open waits until the test answers it
// (or answers at once with `openAnswersAtOnce`), so that events and answers can arrive in any order.
// Engine properties are set at once, except those the test holds back.
#include "features/player/playback/player_backend.h"

#include "core/network/shared_outcome.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>

class ScriptedPlayerBackend final : public PlayerBackend {
public:
    PlayerState state() const override { return m_state; }
    PlayerStream &stream() override { return m_stream; }
    NativePlayer platform() override
    {
        return NativePlayer([this](const QString &name, const QString &value) {
            commands->append(QStringLiteral("set ") + name);
            properties.insert(name, value);
            if (!heldProperties.contains(name))
                return waitOn(std::nullopt);
            SharedOutcome<bool> answer;
            m_heldSets.push_back(answer);
            return waitOn(answer);
        });
    }
    PlayerBackendKind backendKind() const override { return PlayerBackendKind::libmpv; }
    EngineVideoOutput *videoOutput() const override { return nullptr; }
    QString subtitleText() const override { return {}; }

    QCoro::Task<> open(const Media &media, bool) override
    {
        opened.append(media);
        commands->append(QStringLiteral("open ") + media.url);
        if (openAnswersAtOnce)
            co_return;
        SharedOutcome<bool> answer;
        m_pendingOpens.push_back(answer);
        if (!co_await answer)
            throw std::runtime_error("open failed");
    }
    QCoro::Task<> play() override { co_return; }
    QCoro::Task<> pause() override { co_return; }
    QCoro::Task<> playOrPause() override
    {
        commands->append(QStringLiteral("playOrPause"));
        co_return;
    }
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
    void moveTo(std::chrono::milliseconds position)
    {
        m_state.position = position;
        emit m_stream.positionChanged(position);
    }
    // The engine is unpaused, but no picture comes and the position stands still.
    void playWithoutMoving()
    {
        m_state.playing = true;
        emit m_stream.playingChanged(true);
    }
    void setBuffering(bool buffering)
    {
        m_state.buffering = buffering;
        emit m_stream.bufferingChanged(buffering);
    }
    void fail(const QString &text) { emit m_stream.error(text); }
    // The stream ends, as a live stream the provider drops does.
    void complete() { emit m_stream.completedChanged(true); }
    // The oldest property set held back, to be answered by the test (even once the backend is gone).
    std::optional<SharedOutcome<bool>> takeHeldSet()
    {
        if (m_heldSets.empty())
            return std::nullopt;
        SharedOutcome<bool> held = m_heldSets.front();
        m_heldSets.pop_front();
        return held;
    }

    QList<Media> opened;
    bool openAnswersAtOnce = false;
    int disposals = 0;
    // Property sets of these names wait for `takeHeldSet`.
    QSet<QString> heldProperties;
    // The last value set for each engine property.
    QHash<QString, QString> properties;
    // "set <name>" and "open <url>", in order; it outlives the backend.
    std::shared_ptr<QStringList> commands = std::make_shared<QStringList>();

private:
    static QCoro::Task<> waitOn(std::optional<SharedOutcome<bool>> answer)
    {
        if (answer && !co_await *answer)
            throw std::runtime_error("property not set");
    }

    PlayerState m_state;
    PlayerStream m_stream;
    std::deque<SharedOutcome<bool>> m_pendingOpens;
    std::deque<SharedOutcome<bool>> m_heldSets;
};
