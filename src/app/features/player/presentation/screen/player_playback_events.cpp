/*
 * Listens to the player's stream for one playback attempt and turns its signals into progress
 * updates, recoveries, the next episode or an error message. Each connection carries the attempt
 * it was made for, and a handler drops the event when the screen has moved on to another
 * generation or address. Engine errors and stalled buffering meet in onError, which collects the
 * facts, lets a pure decision pick the action and then awaits the matching recovery. App lifecycle
 * changes take a separate path that does not depend on an attempt. A new attempt needs attach()
 * after its channel and generation are set, and cancel() or cancelNow() ends the listening.
 */
#include "features/player/presentation/screen/player_playback_events.h"

#include "core/services/analytics_service.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "core/utils/clock.h"
#include "features/player/domain/stream/playback_error_dispatch.h"
#include "features/player/domain/stream/stream_request_rules.h"
#include "features/player/domain/stream/xtream_live_url_variants.h"
#include "features/player/domain/zap_session.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_audio_policies.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/presentation/screen/player_live_catchup.h"
#include "features/player/presentation/screen/player_next_episode.h"
#include "features/player/presentation/screen/player_progress.h"
#include "features/player/presentation/screen/player_recovery.h"
#include "features/player/presentation/screen/player_zapping.h"

namespace {

const QString kCategory = QStringLiteral("PLAYER");
// In milliseconds. The same error text is logged again once this much time has passed since it was
// last logged.
constexpr qint64 kErrorLogRepeatMs = 10000;

} // namespace

// The connections use the screen as their context but capture this object, so Qt would not drop
// them when only this object goes away.
PlayerPlaybackEvents::~PlayerPlaybackEvents()
{
    cancelNow();
}

void PlayerPlaybackEvents::attach(QString providerKind, bool, QString streamKind, std::optional<qint64>)
{
    const PlayerScreenFields &fields = m_screen.fields();
    // Freezes the identity of the attempt. If it is attached with generation 4 and a later start
    // makes 5 the current one, signals still arriving for 4 are dropped by owns().
    const Attempt attempt{fields.initCoordinator.generation(), fields.currentChannel.streamUrl, providerKind, streamKind};
    PlayerStream &stream = m_screen.player().stream();
    // With the screen as context, Qt also cuts the connections when the screen is destroyed.
    QObject *context = &m_screen;
    m_connections.push_back(QObject::connect(&stream, &PlayerStream::error, context, [this, attempt](const QString &text) {
        runDetached(onError(attempt, text), QStringLiteral("Playback error handling failed"));
    }));
    m_connections.push_back(QObject::connect(&stream, &PlayerStream::playingChanged, context,
                                             [this, attempt](bool playing) { onPlaying(attempt, playing); }));
    m_connections.push_back(QObject::connect(&stream, &PlayerStream::bufferingChanged, context,
                                             [this, attempt](bool buffering) { onBuffering(attempt, buffering); }));
    m_connections.push_back(QObject::connect(&stream, &PlayerStream::completedChanged, context,
                                             [this, attempt](bool completed) { onCompleted(attempt, completed); }));
    m_connections.push_back(QObject::connect(&stream, &PlayerStream::positionChanged, context,
                                             [this, attempt](std::chrono::milliseconds position) { onPosition(attempt, position); }));
}

// Awaitable form for callers that chain it with other steps; it does not suspend on its own
// account.
QCoro::Task<> PlayerPlaybackEvents::cancel()
{
    cancelNow();
    co_return;
}

void PlayerPlaybackEvents::cancelNow()
{
    m_stallTimer.reset();
    // The exchange empties the member before the loop, so a second call finds nothing left to
    // disconnect.
    for (const QMetaObject::Connection &connection : std::exchange(m_connections, {}))
        QObject::disconnect(connection);
}

// Both checks are needed. The address already differs when currentChannel has been replaced but
// the generation has not moved yet, and the generation tells apart two attempts at the same
// address.
bool PlayerPlaybackEvents::owns(const Attempt &attempt) const
{
    const PlayerScreenFields &fields = m_screen.fields();
    return m_screen.mounted() && fields.initCoordinator.isCurrent(attempt.generation) &&
           fields.currentChannel.streamUrl == attempt.streamUrl;
}

void PlayerPlaybackEvents::onPosition(const Attempt &attempt, std::chrono::milliseconds position)
{
    if (!owns(attempt))
        return;
    m_screen.progress().handlePlaybackPositionChanged(position);
    // Only a position that moved restarts the watch. If buffering began at 60,000 ms, another
    // event with 60,000 leaves the timer running, while 60,500 gives the stream the full limit
    // again.
    if (m_stallTimer && position != m_stallPosition)
        watchForStall(attempt);
}

std::chrono::seconds PlayerPlaybackEvents::stallLimit() const
{
    // As long as a stream may take to start.
    return StreamEngineOptions::openTimeout(m_screen.fields().currentChannel.isLive());
}

void PlayerPlaybackEvents::watchForStall(const Attempt &attempt)
{
    // The position is noted together with the timer, as the mark that onPosition compares against.
    // Assigning the new timer replaces the old one, so at most one watch is held.
    m_stallPosition = m_screen.player().state().position;
    m_stallTimer = m_screen.clock().startTimer(stallLimit(), [this, attempt] { onStallLimit(attempt); });
}

void PlayerPlaybackEvents::onStallLimit(const Attempt &attempt)
{
    m_stallTimer.reset();
    if (!owns(attempt) || !m_screen.fields().isBuffering)
        return;
    // The stall is reported as an error text, so it passes through the same decision and recovery
    // as a failure from the engine. With a limit of 20 seconds the text would read "no progress
    // for 20s while buffering".
    const QString text = QStringLiteral("network stall: no progress for %1s while buffering").arg(stallLimit().count());
    runDetached(onError(attempt, text), QStringLiteral("Playback error handling failed"));
}

// The order of the branches matters: a catch-up session is continued even when the channel also
// counts as live, which would otherwise send it to live recovery. A live stream that completes is
// treated as a dropped one. For the rest only a known next episode that was not dismissed starts,
// and otherwise the stream simply ends.
void PlayerPlaybackEvents::onCompleted(const Attempt &attempt, bool completed)
{
    if (!owns(attempt) || !completed)
        return;
    const PlayerScreenFields &fields = m_screen.fields();
    if (m_screen.catchup().session()) {
        runDetached(m_screen.catchup().continueLiveCatchupAfterWindow(), QStringLiteral("Catch-up continuation failed"));
    } else if (fields.currentChannel.isLive()) {
        runDetached(m_screen.recovery().recoverLiveStreamAfterCompletion(), QStringLiteral("Live recovery failed"));
    } else if (fields.autoNextEnabled && m_screen.nextEpisode().known() && !m_screen.nextEpisode().dismissed()) {
        runDetached(m_screen.nextEpisode().playNextEpisodeFromOverlay(), QStringLiteral("Next episode failed"));
    }
}

void PlayerPlaybackEvents::onPlaying(const Attempt &attempt, bool playing)
{
    if (!owns(attempt))
        return;
    if (playing) {
        if (ZapSession *session = m_screen.zapping().zapSession())
            session->markPlaying();
        m_screen.catchup().clearLivePause();
    } else {
        // The pause is noted here and cleared again by the playing branch, so the catch-up part
        // can tell that a live stream was held.
        m_screen.catchup().noteLiveCatchupPause();
    }
    m_screen.controls().setKeepAwake(playing);
}

void PlayerPlaybackEvents::onBuffering(const Attempt &attempt, bool buffering)
{
    if (!owns(attempt))
        return;
    PlayerScreenFields &fields = m_screen.fields();
    // A repeated signal stops here; otherwise it would count a second rebuffer and restart the
    // stall timer without any progress.
    if (buffering == fields.isBuffering)
        return;
    // Buffering while the stream still loads is part of the start and not counted. A stream that
    // buffers once during loading and once later reports a count of 1.
    if (buffering && !fields.isLoading) {
        ++m_rebufferCount;
        AnalyticsService::instance().logStreamRebuffer(m_screen.player().state().position.count(), attempt.providerKind,
                                                       m_rebufferCount, attempt.streamKind);
    }
    fields.isBuffering = buffering;
    if (!buffering)
        m_stallTimer.reset();
    else if (fields.hasStartedPlayback)
        watchForStall(attempt);
    m_screen.rebuild();
}

// Suppresses a repeat of the last logged text. Logged at 0 ms, the same text is skipped at 4000
// and logged again at 10000, because a skipped repeat does not move the stored time. Only one text
// is remembered, so errors that alternate between two texts are all logged.
void PlayerPlaybackEvents::logEngineError(const QString &text, bool playsOn)
{
    if (text.isEmpty())
        return;
    const qint64 now = m_screen.clock().nowMs();
    if (text == m_lastLoggedError && m_lastLoggedErrorAtMs && now - *m_lastLoggedErrorAtMs < kErrorLogRepeatMs)
        return;
    m_lastLoggedError = text;
    m_lastLoggedErrorAtMs = now;
    const Channel &channel = m_screen.fields().currentChannel;
    // A missing sound device or hardware decoder is the machine's, not the stream's: playback goes on.
    const QString message = playsOn ? QStringLiteral("Player backend warned; playback goes on")
                                    : QStringLiteral("Player backend emitted playback error");
    // The last two values go in through a single arg() call, which replaces both places in one
    // pass. A percent sequence inside the address is therefore not mistaken for a placeholder.
    diagnostics().warning(kCategory, message,
                          QStringLiteral("channelId=%1 itemType=%2 stream=%3")
                              .arg(channel.id)
                              .arg(channel.itemType, SensitiveDataRedactor::redactUrl(channel.streamUrl)),
                          ErrorDescription(playsOn ? QStringLiteral("PlaybackWarning") : QStringLiteral("PlaybackError"), text));
}

// Attempt and text are taken by value because the coroutine can outlive the signal whose arguments
// they were.
QCoro::Task<> PlayerPlaybackEvents::onError(Attempt attempt, QString text)
{
    if (!owns(attempt))
        co_return;
    PlayerScreenFields &fields = m_screen.fields();
    // A copy, since a recovery may change the current channel while this coroutine waits for it.
    const Channel channel = fields.currentChannel;
    const QString url = channel.streamUrl;

    PlaybackErrorContext context;
    context.error = text;
    context.isLive = channel.isLive();
    context.isCatchupAddress = PlaybackErrorRules::isCatchupStreamUrl(url);
    context.isXtreamStyleAddress = PlaybackErrorRules::matchesXtreamStyleUrlPattern(url);
    context.hasStartedPlayback = fields.hasStartedPlayback;
    context.isLeaving = fields.isLeaving;
    context.isSwitchingChannel = fields.isSwitchingChannel;
    context.catchupStartFormatRetried = m_screen.recovery().catchupStartFormatRetried();
    context.liveCatchupRunning = m_screen.catchup().session().has_value();
    // Asked for before the decision, so that the decision knows whether another address is left to
    // try.
    context.nextXtreamVariant = m_screen.recovery().nextXtreamLiveUrlFallback(url);
    const PlaybackErrorAction action = PlaybackErrorDispatch::decide(context);
    // Logged before the early return below, so an ignored error still leaves a warning in the
    // diagnostics.
    logEngineError(text, action == PlaybackErrorAction::ignore);
    if (!m_screen.mounted() || action == PlaybackErrorAction::ignore)
        co_return;
    // Handled ahead of the analytics call, so an audio decoding problem is not counted as a stream
    // error.
    if (action == PlaybackErrorAction::audioDecodeError) {
        co_await m_screen.audio().onDecodeError(attempt.providerKind, attempt.streamKind);
        co_return;
    }
    AnalyticsService::instance().logStreamError(PlaybackErrorRules::inferErrorCode(text),
                                                PlaybackErrorRules::inferErrorFamily(text), attempt.providerKind,
                                                attempt.streamKind);
    // Where a message is set before a recovery, the rebuild comes before the await so that the
    // user sees it during the attempt. Nothing of the screen is touched after these awaits, which
    // is why no guard is taken here.
    switch (action) {
    case PlaybackErrorAction::retryCatchupStartFormat:
        // Marked before the retry starts, so an error raised during the retry already sees that
        // the other start format has been used.
        m_screen.recovery().markCatchupStartFormatRetried();
        fields.errorMessage = QStringLiteral("Replay indisponible. Nouvelle tentative...");
        m_screen.rebuild();
        co_await m_screen.recovery().retryCatchupWithAlternateStartFormat();
        break;
    case PlaybackErrorAction::diagnoseCatchup:
        fields.errorMessage = QStringLiteral("Replay indisponible. Vérification en cours...");
        m_screen.rebuild();
        co_await m_screen.recovery().diagnoseCatchupFailure(url);
        break;
    case PlaybackErrorAction::retryXtreamVariant: {
        fields.errorMessage = QStringLiteral("Chaîne indisponible. Nouvelle tentative...");
        m_screen.rebuild();
        // Relies on the decision choosing this action only when the context holds a variant; an
        // empty optional must not reach this line. The copy is what the retry receives.
        const QString variant = *context.nextXtreamVariant;
        co_await m_screen.recovery().retryXtreamLiveWithAlternateUrl(variant);
        break;
    }
    case PlaybackErrorAction::diagnoseXtream:
        co_await m_screen.recovery().diagnoseXtreamOpenFailure(text, url);
        break;
    case PlaybackErrorAction::recoverDroppedLive: {
        const std::optional<QString> status = QStringLiteral("Le direct s'est interrompu. Nouvelle tentative...");
        co_await m_screen.recovery().recoverLiveStreamAfterFailure(true, status);
        break;
    }
    case PlaybackErrorAction::recoverLiveTransient: {
        const std::optional<QString> status = QStringLiteral("Connexion perdue. Reconnexion en cours...");
        co_await m_screen.recovery().recoverLiveStreamAfterFailure(true, status);
        break;
    }
    case PlaybackErrorAction::recoverVodTransient:
        co_await m_screen.recovery().recoverVodStreamAfterFailure();
        break;
    case PlaybackErrorAction::abandonLiveCatchup:
        m_screen.catchup().abandonLiveCatchup();
        break;
    case PlaybackErrorAction::showError:
        // The first line of a failure names it best: the status line comes before the engine's
        // "Failed to open", which would call a refusal an unavailable item.
        if (const std::optional<ServerErrorKind> kind =
                PlaybackErrorRules::classifyServerError(text, fields.hasOpenedStream);
            kind && !fields.serverErrorKind)
            fields.serverErrorKind = kind;
        fields.isLoading = false;
        fields.errorMessage = PlaybackErrorRules::sanitizeErrorForDisplay(text);
        m_screen.rebuild();
        break;
    // Both were dealt with before the switch and are listed so that it names each action it can be
    // given.
    case PlaybackErrorAction::ignore:
    case PlaybackErrorAction::audioDecodeError:
        break;
    }
}

// Concerns the screen as a whole, so there is no attempt to check, only that the screen is mounted
// and has a player.
void PlayerPlaybackEvents::onApplicationStateChanged(ApplicationLifecycleState state)
{
    if (!m_screen.mounted() || !m_screen.hasPlayer())
        return;
    const PlaybackLifecycleDecision decision = resolvePlaybackLifecycleDecision(
        m_screen.fields().playerDisposedOnLeave, m_screen.player().state().playing, m_pausedByLifecycle, false, state);
    // The decision's answer is remembered and handed back on the next state change. That is how a
    // return to the foreground can tell a pause made here from one made by the user. It is stored
    // before the detached work below begins.
    m_pausedByLifecycle = decision.resumeOnForeground;
    switch (decision.action) {
    case PlaybackLifecycleAction::none:
        break;
    case PlaybackLifecycleAction::checkpoint:
        runDetached(m_screen.progress().requestLifecycleCheckpoint(), QStringLiteral("Lifecycle checkpoint failed"));
        break;
    case PlaybackLifecycleAction::checkpointAndPause:
        runDetached(checkpointThenPause(), QStringLiteral("Lifecycle pause failed"));
        break;
    case PlaybackLifecycleAction::resume:
        runDetached(resumeAfterLifecyclePause(), QStringLiteral("Lifecycle resume failed"));
        break;
    }
}

QCoro::Task<> PlayerPlaybackEvents::checkpointThenPause()
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    // The checkpoint comes before the pause. It may take a while, so the screen and the player are
    // checked again before the player is touched.
    co_await m_screen.progress().requestLifecycleCheckpoint();
    if (!self || !m_screen.mounted() || m_screen.fields().playerDisposedOnLeave)
        co_return;
    try {
        co_await m_screen.player().pause();
    } catch (...) {
        diagnostics().debug(kCategory, QStringLiteral("[Player] Failed to pause playback on app background: ") +
                                           ErrorDescription(std::current_exception()).text);
    }
}

// The player may have been disposed when the user left the screen, so that is tested before
// play(). A failure is only noted at debug level and the stream stays paused.
QCoro::Task<> PlayerPlaybackEvents::resumeAfterLifecyclePause()
{
    if (!m_screen.mounted() || m_screen.fields().playerDisposedOnLeave)
        co_return;
    try {
        co_await m_screen.player().play();
    } catch (...) {
        diagnostics().debug(kCategory, QStringLiteral("[Player] Failed to resume playback on app foreground: ") +
                                           ErrorDescription(std::current_exception()).text);
    }
}
