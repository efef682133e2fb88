/*
 * Adapts one EnginePlayer to the backend interface. Engine signals flow into m_stream, with the
 * last error and subtitle text kept on the way, and state() builds a fresh snapshot from the
 * engine's state and that error. Commands go the other way and return the engine's own task, so
 * the caller awaits its answer. Track choices make a round trip: state() stores the engine track
 * in each wrapper, and the setters read its type and id back.
 */
#include "features/player/playback/engine_backend.h"

#include "features/player/engine/engine_player.h"
#include "features/player/engine/media_engine.h"

namespace {

EnginePlayer::Options engineOptions(const PlayerConfiguration &configuration)
{
    EnginePlayer::Options options;
    // Only a missing title gets the default; an empty one is passed on as it is.
    options.title = configuration.title.value_or(PlayerConfiguration::defaultTitle());
    options.output =
        configuration.headless ? EnginePlayer::Options::Output::headless : EnginePlayer::Options::Output::view;
    return options;
}

VideoTrack wrapVideoTrack(const EngineTrack &track)
{
    return VideoTrack{track.id, track.title, track.language, track.codec, track.decoder, track.fps, track};
}

AudioTrack wrapAudioTrack(const EngineTrack &track)
{
    return AudioTrack{track.id,       track.title,        track.language, track.codec, track.decoder,
                      track.channels, track.channelCount, std::nullopt,   track};
}

SubtitleTrack wrapSubtitleTrack(const EngineTrack &track)
{
    return SubtitleTrack{track.id, track.title, track.language, track.codec, track.decoder, track};
}

// Gives an already finished task, for track choices that have nothing to send to the engine.
QCoro::Task<> completed()
{
    co_return;
}

} // namespace

EngineBackend::EngineBackend(const PlayerConfiguration &configuration)
{
    MediaEngine::ensureInitialized();
    m_player = std::make_unique<EnginePlayer>(engineOptions(configuration));
    EnginePlayer *player = m_player.get();
    QObject::connect(player, &EnginePlayer::playingChanged, &m_stream, &PlayerStream::playingChanged);
    QObject::connect(player, &EnginePlayer::bufferingChanged, &m_stream, &PlayerStream::bufferingChanged);
    QObject::connect(player, &EnginePlayer::completedChanged, &m_stream, &PlayerStream::completedChanged);
    QObject::connect(player, &EnginePlayer::positionChanged, &m_stream, &PlayerStream::positionChanged);
    QObject::connect(player, &EnginePlayer::bufferChanged, &m_stream, &PlayerStream::bufferChanged);
    QObject::connect(player, &EnginePlayer::durationChanged, &m_stream, &PlayerStream::durationChanged);
    // The text is kept before it is emitted, so a slot that calls state() directly already finds
    // it there.
    QObject::connect(player, &EnginePlayer::errorText, &m_stream, [this](const QString &text) {
        m_lastError = text;
        emit m_stream.error(text);
    });
    QObject::connect(player, &EnginePlayer::stateChanged, &m_stream, [this] {
        // stateChanged comes for a change of any part, so the text is compared with the last one
        // sent; a new position alone emits nothing here.
        const QString &text = m_player->state().subtitleText;
        if (text == m_subtitleText)
            return;
        m_subtitleText = text;
        emit m_stream.subtitleTextChanged(text);
    });
}

// Defined here because unique_ptr needs the complete EnginePlayer to delete it. Members go in
// reverse order, so m_stream and the connections bound to it are gone before m_player is
// destroyed.
EngineBackend::~EngineBackend() = default;

// Relies on videoTracks holding at least its "auto" entry, because constFirst() must not be called
// on an empty list.
PlayerState EngineBackend::state() const
{
    const EngineState &engine = m_player->state();
    PlayerState state;
    state.playing = engine.playing;
    state.buffering = engine.buffering;
    state.position = engine.position;
    state.buffer = engine.buffer;
    state.duration = engine.duration;
    state.volume = engine.volume;
    for (const EngineTrack &track : engine.videoTracks)
        state.tracks.video.append(wrapVideoTrack(track));
    for (const EngineTrack &track : engine.audioTracks)
        state.tracks.audio.append(wrapAudioTrack(track));
    for (const EngineTrack &track : engine.subtitleTracks)
        state.tracks.subtitle.append(wrapSubtitleTrack(track));
    // The engine's automatic choice stands for the video track, whichever one plays.
    state.track.video = wrapVideoTrack(engine.videoTracks.constFirst());
    state.track.audio = wrapAudioTrack(engine.currentAudio);
    state.track.subtitle = wrapSubtitleTrack(engine.currentSubtitle);
    state.audioParams =
        AudioParams{engine.audioParams.hrChannels, engine.audioParams.channels, engine.audioParams.channelCount};
    state.width = engine.width;
    state.height = engine.height;
    state.error = m_lastError;
    return state;
}

NativePlayer EngineBackend::platform()
{
    EnginePlayer *player = m_player.get();
    // The setter holds a bare pointer, so a NativePlayer must not be used after this backend is
    // destroyed.
    return NativePlayer(
        [player](const QString &name, const QString &value) { return player->setPropertyOnceAttached(name, value); });
}

EngineVideoOutput *EngineBackend::videoOutput() const
{
    return m_player->videoOutput();
}

QString EngineBackend::subtitleText() const
{
    return m_player->state().subtitleText;
}

QCoro::Task<> EngineBackend::open(const Media &media, bool play)
{
    // Cleared before the engine gets the new address, so state() stops reporting the previous
    // media's error.
    m_lastError.reset();
    return m_player->open(media.url, media.httpHeaders, play);
}

QCoro::Task<> EngineBackend::play()
{
    return m_player->play();
}

QCoro::Task<> EngineBackend::pause()
{
    return m_player->pause();
}

QCoro::Task<> EngineBackend::playOrPause()
{
    return m_player->playOrPause();
}

QCoro::Task<> EngineBackend::seek(std::chrono::milliseconds position)
{
    return m_player->seek(position);
}

QCoro::Task<> EngineBackend::stop()
{
    return m_player->stop();
}

QCoro::Task<> EngineBackend::setVolume(double volume)
{
    return m_player->setVolume(volume);
}

QCoro::Task<> EngineBackend::setAudioTrack(const AudioTrack &track)
{
    // A track of another type, or one without an engine track, leaves the current choice alone and
    // still succeeds.
    if (!track.engineTrack || track.engineTrack->type != QLatin1String("audio"))
        return completed();
    return m_player->setProperty(QStringLiteral("aid"), track.engineTrack->id);
}

QCoro::Task<> EngineBackend::setSubtitleTrack(const SubtitleTrack &track)
{
    // Tested before engineTrack, so subtitles can be turned off with a track that carries none.
    if (track.id == QLatin1String("no"))
        return m_player->setProperty(QStringLiteral("sid"), QStringLiteral("no"));
    if (!track.engineTrack || track.engineTrack->type != QLatin1String("sub"))
        return completed();
    return m_player->setProperty(QStringLiteral("sid"), track.engineTrack->id);
}

QCoro::Task<> EngineBackend::dispose()
{
    return m_player->dispose();
}
