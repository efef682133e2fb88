/*
 * Drives one native trailer session from opening through a single start to its release. Native
 * signals become playback events, which stop once m_disposed is set. initialize() comes first, as
 * it connects the signals and loads the media; play() and dispose() each run their work once and
 * share that task with later callers. A start ends by completing, by reaching the time limit or by
 * disposal, whichever settles m_startEnding first.
 */
#include "features/trailers/data/engine_trailer_media_session.h"

#include "core/services/diagnostics_logger.h"
#include "core/utils/clock.h"
#include "features/trailers/data/engine_trailer_media_adapter.h"

#include <stdexcept>

namespace {

class TrailerStartTimeout : public std::runtime_error {
public:
    TrailerStartTimeout()
        : std::runtime_error("trailer did not start in time")
    {
    }
};

// All three must finish; the order of the waits only decides which failure is seen first. QCoro
// tasks start when created, so the frame wait and the play command are already under way here.
QCoro::Task<> awaitAllOf(SharedOutcome<bool> playing, QCoro::Task<> firstFrame, QCoro::Task<> nativePlay)
{
    co_await std::move(nativePlay);
    co_await std::move(firstFrame);
    co_await playing;
}

// How a start's wait ended.
constexpr int kStarted = 1;
constexpr int kDisposed = 2;
constexpr int kTimedOut = 3;

} // namespace

double toEngineTrailerVolume(double volume)
{
    // 0.5 gives 50, and 1.7 is clamped to 1 and gives 100.
    return std::clamp(volume, 0.0, 1.0) * 100.0;
}

EngineTrailerMediaSession::EngineTrailerMediaSession(std::unique_ptr<TrailerNativeMediaSession> native, QString videoUrl,
                                                     std::optional<QString> audioUrl, Clock &clock,
                                                     std::chrono::milliseconds playLimit)
    : m_native(std::move(native))
    , m_videoUrl(std::move(videoUrl))
    , m_audioUrl(std::move(audioUrl))
    , m_clock(clock)
    , m_playLimit(playLimit)
{
}

EngineTrailerMediaSession::~EngineTrailerMediaSession()
{
    // The handlers capture `this`, and the native session outlives this object until its deferred
    // deletion, so they must be cut off first.
    QObject::disconnect(m_playingConnection);
    QObject::disconnect(m_completedConnection);
    QObject::disconnect(m_errorConnection);
    // The last holder may let go from inside one of the native session's own signals.
    m_native.release()->deleteLater();
}

QCoro::Task<> EngineTrailerMediaSession::initialize(double volume)
{
    TrailerNativeMediaSession *native = m_native.get();
    // Connected before open(), so that signals sent during loading are not missed. A playing state
    // that comes before start() has created m_playingSignal is ignored.
    m_playingConnection = QObject::connect(native, &TrailerNativeMediaSession::playingChanged, native, [this](bool playing) {
        if (playing && m_playingSignal && !m_playingSignal->isSet())
            m_playingSignal->set(true);
    });
    m_completedConnection = QObject::connect(native, &TrailerNativeMediaSession::completedChanged, native, [this](bool completed) {
        if (completed)
            emitEvent(TrailerPlaybackCompleted{});
    });
    m_errorConnection = QObject::connect(native, &TrailerNativeMediaSession::errorReported, native, [this](const QString &error) {
        DiagnosticsLogger::developerLog(QStringLiteral("TrailerMediaSession"), QStringLiteral("Trailer engine error (engine text)"));
        emitEvent(TrailerPlaybackError{error});
    });
    // Volume and looping are set before the media opens. The separate audio comes last, since it
    // is added to a video already loaded.
    co_await native->setVolume(toEngineTrailerVolume(volume));
    co_await native->disableLooping();
    co_await native->open(m_videoUrl);
    if (m_audioUrl)
        co_await native->setAudioSource(*m_audioUrl);
}

std::unique_ptr<TrailerEventSubscription> EngineTrailerMediaSession::listen(TrailerEventListener listener)
{
    return m_events.listen(std::move(listener));
}

void EngineTrailerMediaSession::emitEvent(const TrailerPlaybackEvent &event)
{
    if (!m_disposed)
        m_events.send(event);
}

QCoro::Task<> EngineTrailerMediaSession::play()
{
    // Later calls join the first start and share its result, so a start that failed is not tried
    // again.
    if (!m_play)
        m_play = SharedTask<>::start(start());
    return m_play->task();
}

QCoro::Task<> EngineTrailerMediaSession::start()
{
    if (m_disposed)
        co_return;
    // Keeps the session alive across the waits, even if every other holder lets go.
    const std::shared_ptr<EngineTrailerMediaSession> self = shared_from_this();
    // Must exist before native play() is called below, or a quick playing signal would find
    // nothing to settle.
    m_playingSignal.emplace();
    if (!std::exchange(m_readyEmitted, true))
        emitEvent(TrailerPlaybackReady{});

    const SharedTask<> started = SharedTask<>::start(awaitAllOf(*m_playingSignal, m_native->waitUntilFirstFrameRendered(), m_native->play()));
    // Shared by the completion callback, the timer and release(). Each checks isSet() first, so
    // the losers of the race do nothing.
    SharedOutcome<int> ending;
    m_startEnding = ending;
    started.whenDone([ending]() mutable {
        if (!ending.isSet())
            ending.set(kStarted);
    });
    // With a limit of 4 s, a first frame at 3 s without a playing state still ends as a timeout at
    // 4 s.
    const std::unique_ptr<ClockTimer> limit = m_clock.startTimer(m_playLimit, [ending]() mutable {
        if (!ending.isSet())
            ending.set(kTimedOut);
    });

    const int how = co_await ending;
    // The session is not disposed here; that remains for its owner to do.
    if (how == kTimedOut)
        throw TrailerStartTimeout();
    // kStarted says only that the combined wait is over; awaiting the task itself lets a failure
    // in it reach the caller of play().
    if (how == kStarted && !m_disposed)
        co_await started;
    // After a disposal the start returns normally but sends no playing event.
    if (!m_disposed && !std::exchange(m_playingEmitted, true))
        emitEvent(TrailerPlaybackPlaying{});
}

void EngineTrailerMediaSession::setVolume(double volume)
{
    if (m_disposed)
        return;
    // Runs detached, so setVolume() returns without waiting. The session is passed as a parameter
    // because parameters are kept in the coroutine's frame, while captures would die with the
    // temporary lambda.
    [](std::shared_ptr<EngineTrailerMediaSession> self, double engineVolume) -> QCoro::Task<> {
        try {
            co_await self->m_native->setVolume(engineVolume);
        } catch (const std::exception &) {
            // A volume the engine refuses changes nothing audible; playback goes on.
        }
    }(shared_from_this(), toEngineTrailerVolume(volume));
}

EngineVideoOutput *EngineTrailerMediaSession::videoOutput() const
{
    return m_disposed ? nullptr : m_native->videoOutput();
}

QCoro::Task<> EngineTrailerMediaSession::dispose()
{
    // Repeated calls share one release, including its failure.
    if (!m_dispose)
        m_dispose = SharedTask<>::start(release());
    return m_dispose->task();
}

QCoro::Task<> EngineTrailerMediaSession::release()
{
    const std::shared_ptr<EngineTrailerMediaSession> self = shared_from_this();
    // Set before the waiting start is woken, so that start sees the disposal when it resumes and
    // events are already silenced.
    m_disposed = true;
    // A start still waiting ends now.
    if (m_startEnding && !m_startEnding->isSet())
        m_startEnding->set(kDisposed);
    std::exception_ptr firstFailure;
    // Runs an action and remembers the first failure, so one failing step does not keep the later
    // ones from running.
    const auto step = [&](const auto &action) {
        try {
            action();
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    };
    step([&] { QObject::disconnect(m_playingConnection); });
    step([&] { QObject::disconnect(m_completedConnection); });
    step([&] { QObject::disconnect(m_errorConnection); });
    // Has its own try block because the plain lambda `step` cannot contain a co_await.
    try {
        co_await m_native->dispose();
    } catch (...) {
        if (!firstFailure)
            firstFailure = std::current_exception();
    }
    step([&] { m_events.close(); });
    // Reported only after every step has run.
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}
