#pragma once

// The libmpv backend of the player facade, over the engine binding's player.
#include "features/player/playback/player_backend.h"

#include <memory>

class EnginePlayer;

class EngineBackend final : public PlayerBackend {
public:
    explicit EngineBackend(const PlayerConfiguration &configuration);
    ~EngineBackend() override;

    PlayerState state() const override;
    PlayerStream &stream() override { return m_stream; }
    NativePlayer platform() override;
    PlayerBackendKind backendKind() const override { return PlayerBackendKind::libmpv; }
    EngineVideoOutput *videoOutput() const override;
    QString subtitleText() const override;

    QCoro::Task<> open(const Media &media, bool play) override;
    QCoro::Task<> play() override;
    QCoro::Task<> pause() override;
    QCoro::Task<> playOrPause() override;
    QCoro::Task<> seek(std::chrono::milliseconds position) override;
    QCoro::Task<> stop() override;
    QCoro::Task<> setVolume(double volume) override;
    QCoro::Task<> setAudioTrack(const AudioTrack &track) override;
    QCoro::Task<> setSubtitleTrack(const SubtitleTrack &track) override;
    QCoro::Task<> dispose() override;

    // The binding's player, for the benchmark and the checks that watch the engine itself.
    EnginePlayer &engine() const { return *m_player; }

private:
    std::unique_ptr<EnginePlayer> m_player;
    PlayerStream m_stream;
    std::optional<QString> m_lastError;
    QString m_subtitleText;
};
