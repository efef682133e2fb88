#include "features/trailers/data/engine_trailer_native_media.h"

#include "features/player/engine/engine_errors.h"
#include "features/player/engine/engine_player.h"
#include "features/player/engine/media_engine.h"

#include "core/concurrency/shared_task.h"
// After the task headers: on its own this header misses the standard utilities it uses.
#include "core/network/shared_outcome.h"

#include <QPointer>

namespace {

const QString kTrailerPlayerTitle = QStringLiteral("Orvik Player Trailer Preview");

// Only the engine's failures to reach or read the trailer end it. Its other error lines (a hardware
// decoder it tried first, a missing sound device) come before a playback that goes on.
bool endsPlayback(const QString &error)
{
    static const QStringList kEndings{QStringLiteral("Failed to"), QStringLiteral("http: HTTP error"), QStringLiteral("tcp:")};
    for (const QString &ending : kEndings)
        if (error.startsWith(ending))
            return true;
    return false;
}

// Settles once with true (it happened) or false (the player failed or went first).
class Milestone {
public:
    void reach(bool happened)
    {
        if (!m_outcome.isSet())
            m_outcome.set(happened);
    }
    QCoro::Task<> awaitReached(const QString &what) const
    {
        const SharedOutcome<bool> outcome = m_outcome;
        if (!co_await outcome)
            throw EngineError(what, -1);
    }

private:
    SharedOutcome<bool> m_outcome;
};

class EngineTrailerNativeMediaSession final : public TrailerNativeMediaSession {
public:
    explicit EngineTrailerNativeMediaSession(EnginePlayer::Options::Output output)
        : m_player(std::make_unique<EnginePlayer>(EnginePlayer::Options{kTrailerPlayerTitle, output, std::nullopt}))
    {
        connect(m_player.get(), &EnginePlayer::playingChanged, this, [this](bool playing) {
            if (std::exchange(m_playing, playing) != playing)
                emit playingChanged(playing);
        });
        connect(m_player.get(), &EnginePlayer::completedChanged, this, [this](bool completed) {
            if (std::exchange(m_completed, completed) != completed)
                emit completedChanged(completed);
        });
        connect(m_player.get(), &EnginePlayer::errorText, this, [this](const QString &error) {
            if (!endsPlayback(error))
                return;
            m_loaded.reach(false);
            emit errorReported(error);
        });
        connect(m_player.get(), &EnginePlayer::fileLoaded, this, [this] { m_loaded.reach(true); });
        // The first frame is out once the picture has an output and playback (re)started or moved on,
        // in either order: a view may give its output only after a short clip has played, or ended.
        // Playback never waits for the view.
        connect(m_player.get(), &EnginePlayer::playbackRestarted, this, [this] { notePlayback(); });
        connect(m_player.get(), &EnginePlayer::positionChanged, this, [this](std::chrono::milliseconds position) {
            if (position.count() > 0)
                notePlayback();
        });
        connect(m_player.get(), &EnginePlayer::videoOutputAttached, this, [this] {
            if (m_played)
                m_framed.reach(true);
        });
    }

    // The picture is decoded from the start: a video-only trailer would otherwise end at once, before
    // any view has given the player its output.
    QCoro::Task<> open(QString url) override
    {
        co_await m_player->setProperty(QStringLiteral("vid"), QStringLiteral("auto"));
        co_await m_player->open(url, {}, false);
    }

    // The engine adds outside tracks to the file it has loaded.
    QCoro::Task<> setAudioSource(QString url) override
    {
        const QPointer<EngineTrailerNativeMediaSession> self(this);
        co_await m_loaded.awaitReached(QStringLiteral("Trailer video"));
        if (!self)
            throw EngineDisposedError();
        co_await m_player->runCommand({QStringLiteral("audio-add"), url, QStringLiteral("select")});
    }

    QCoro::Task<> setVolume(double volume) override { co_await m_player->setVolume(volume); }

    QCoro::Task<> disableLooping() override
    {
        co_await m_player->setProperty(QStringLiteral("loop-file"), QStringLiteral("no"));
        co_await m_player->setProperty(QStringLiteral("loop-playlist"), QStringLiteral("no"));
    }

    QCoro::Task<> play() override { co_await m_player->play(); }

    QCoro::Task<> waitUntilFirstFrameRendered() override { co_await m_framed.awaitReached(QStringLiteral("Trailer first frame")); }

    EngineVideoOutput *videoOutput() const override { return m_player->isDisposed() ? nullptr : m_player->videoOutput(); }

    QCoro::Task<> dispose() override
    {
        if (m_player->isDisposed())
            co_return;
        m_loaded.reach(false);
        m_framed.reach(false);
        co_await m_player->dispose();
    }

private:
    void notePlayback()
    {
        m_played = true;
        if (m_player->isVideoOutputAttached())
            m_framed.reach(true);
    }

    std::unique_ptr<EnginePlayer> m_player;
    Milestone m_loaded;
    Milestone m_framed;
    bool m_playing = false;
    bool m_completed = false;
    bool m_played = false;
};

} // namespace

EngineTrailerNativeMediaFactory::EngineTrailerNativeMediaFactory(Output output)
    : m_output(output)
{
}

std::unique_ptr<TrailerNativeMediaSession> EngineTrailerNativeMediaFactory::create()
{
    MediaEngine::ensureInitialized();
    return std::make_unique<EngineTrailerNativeMediaSession>(m_output == Output::view ? EnginePlayer::Options::Output::view
                                                                                       : EnginePlayer::Options::Output::headless);
}
