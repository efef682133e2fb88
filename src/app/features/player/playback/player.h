#pragma once

// The one playback surface of the program over libmpv: the player screen and the live preview play
// channels, movies, episodes and catch-up programmes through it. Every operation forwards to the
// backend; asynchronous ones complete when the engine has taken the command, and fail with the engine
// binding's error once the player is disposed. Playback errors never fail an operation: they arrive as
// texts on `stream().error` and as `state().error`.
#include "features/player/playback/player_backend.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Player;

// The view-side controller of one player; a `Video` view shows the picture of its player.
class VideoController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(EngineVideoOutput *output READ output CONSTANT)
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY subtitleTextChanged)

public:
    explicit VideoController(Player &player);

    Player &player() const { return m_player; }
    EngineVideoOutput *output() const;
    QString subtitleText() const;

signals:
    void subtitleTextChanged();

private:
    Player &m_player;
};

class Player {
public:
    explicit Player(const PlayerConfiguration &configuration = {});
    // A player over a backend of the caller's (checks that script what the engine reports).
    explicit Player(std::unique_ptr<PlayerBackend> backend);
    ~Player();
    Player(const Player &) = delete;
    Player &operator=(const Player &) = delete;

    // A fresh snapshot on every read, copied from what the engine last reported.
    PlayerState state() const { return m_backend->state(); }
    PlayerStream &stream() { return m_backend->stream(); }
    NativePlayer platform() { return m_backend->platform(); }
    PlayerBackendKind backendKind() const { return m_backend->backendKind(); }
    VideoController &videoController() { return *m_videoController; }

    QCoro::Task<> open(const Media &media, bool play = true) { return m_backend->open(media, play); }
    QCoro::Task<> play() { return m_backend->play(); }
    QCoro::Task<> pause() { return m_backend->pause(); }
    QCoro::Task<> playOrPause() { return m_backend->playOrPause(); }
    QCoro::Task<> seek(std::chrono::milliseconds position) { return m_backend->seek(position); }
    // Unloads the media.
    QCoro::Task<> stop() { return m_backend->stop(); }
    QCoro::Task<> setVolume(double volume) { return m_backend->setVolume(volume); }
    // This backend has no volume boost: it completes at once.
    QCoro::Task<> setVolumeBoostDb(double decibels);
    QCoro::Task<> setAudioTrack(const AudioTrack &track) { return m_backend->setAudioTrack(track); }
    QCoro::Task<> setSubtitleTrack(const SubtitleTrack &track) { return m_backend->setSubtitleTrack(track); }
    QCoro::Task<> dispose() { return m_backend->dispose(); }

    PlayerBackend &backend() const { return *m_backend; }

private:
    static std::unique_ptr<PlayerBackend> resolveBackend(const PlayerConfiguration &configuration);

    std::unique_ptr<PlayerBackend> m_backend;
    std::unique_ptr<VideoController> m_videoController;
};
