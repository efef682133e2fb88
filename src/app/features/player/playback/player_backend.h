/*
 * Separates the player facade from the engine: reads answer directly, while commands return tasks
 * to await.
 */
#pragma once

// What the facade asks of a playback backend. libmpv is the only backend of this program.
#include "features/player/playback/native_player.h"
#include "features/player/playback/player_stream.h"
#include "features/player/playback/player_types.h"

#include <QCoro/QCoroTask>

class EngineVideoOutput;

class PlayerBackend {
public:
    // The facade deletes its backend through this base type, so the destructor must stay virtual.
    virtual ~PlayerBackend() = default;

    virtual PlayerState state() const = 0;
    // The view controller connects to this object once, in its constructor, so a backend must keep
    // returning the same stream.
    virtual PlayerStream &stream() = 0;
    virtual NativePlayer platform() = 0;
    virtual PlayerBackendKind backendKind() const = 0;
    virtual EngineVideoOutput *videoOutput() const = 0;
    // Views read this again on the stream's subtitleTextChanged, so update the text before
    // emitting that signal.
    virtual QString subtitleText() const = 0;

    virtual QCoro::Task<> open(const Media &media, bool play) = 0;
    virtual QCoro::Task<> play() = 0;
    virtual QCoro::Task<> pause() = 0;
    virtual QCoro::Task<> playOrPause() = 0;
    virtual QCoro::Task<> seek(std::chrono::milliseconds position) = 0;
    virtual QCoro::Task<> stop() = 0;
    virtual QCoro::Task<> setVolume(double volume) = 0;
    virtual QCoro::Task<> setAudioTrack(const AudioTrack &track) = 0;
    virtual QCoro::Task<> setSubtitleTrack(const SubtitleTrack &track) = 0;
    virtual QCoro::Task<> dispose() = 0;
};
