/*
 * Seeks a started stream to its resume position, chooses audio passthrough from the detected
 * codec, applies the volume boost and answers floods of audio decode errors. State is shared
 * through the screen's fields, while passthrough passes are told apart by a counter of their own.
 * A decode error goes to the recovery object, whose decision leads to a delayed restart through
 * the start sequence, to a terminal error on screen, or to nothing. Since the screen can go away
 * or move to another item during a wait, resumed code tests the guard pointer before it touches
 * members.
 */
#include "features/player/presentation/screen/player_audio_policies.h"

#include "core/services/analytics_service.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/clock.h"
#include "features/player/data/replay_resume_seek.h"
#include "features/player/domain/audio_passthrough.h"
#include "features/player/domain/playable_item.h"
#include "features/player/domain/stream/playback_error_rules.h"
#include "features/player/domain/tracks/track_rules.h"
#include "features/player/domain/zap_session.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_start_sequence.h"
#include "features/player/presentation/screen/player_zapping.h"

#include <typeinfo>
#include <variant>

namespace {

const QString kCategory = QStringLiteral("PLAYER");
const QString kEngineTag = QStringLiteral("[libmpv]");

void console(const QString &line)
{
    diagnostics().debug(kCategory, line);
}

// Turns empty text into nullopt, so codec detection receives an absent field rather than an empty
// one.
std::optional<QString> present(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

QCoro::Task<bool> PlayerAudioPolicies::applyResumeSeek(std::chrono::milliseconds target)
{
    PlayerScreenFields &fields = m_screen.fields();
    const int generation = fields.initCoordinator.generation();
    const QString url = fields.currentChannel.streamUrl;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    // The guard must come first, because the other tests read through this object, which the
    // screen owns. The generation detects a newer start even on the same URL; the URL detects a
    // change of item.
    const auto ownsResume = [this, self, generation, url] {
        return self && m_screen.mounted() && !m_screen.fields().isLeaving &&
               m_screen.fields().initCoordinator.isCurrent(generation) && m_screen.fields().currentChannel.streamUrl == url;
    };
    if (!ownsResume() || m_screen.player().state().error)
        co_return false;
    // Replays go through a helper that confirms the position; other items get one plain seek
    // further down.
    if (playableKindOf(fields.currentChannel) == PlayableItemKind::replay) {
        ReplayResumeSeekInputs inputs;
        inputs.streamHasPlayed = [this, self, url] { return self && m_screen.fields().progressEvidence.hasPlayed(url); };
        inputs.isCurrentStart = ownsResume;
        // Once the screen or engine is gone, the helper reads a default state instead of a dead
        // player.
        inputs.state = [this, self] { return self && m_screen.hasPlayer() ? m_screen.player().state() : PlayerState(); };
        inputs.seek = [this, self](std::chrono::milliseconds position) -> QCoro::Task<> {
            if (self && m_screen.hasPlayer())
                co_await m_screen.player().seek(position);
        };
        const bool confirmed = co_await applyReplayResumeSeek(inputs, target, m_screen.clock());
        // The notice needs a start that is still current, without error, whose stream has really
        // played. A stream that never played stays silent here.
        if (!confirmed && self && m_screen.mounted() && ownsResume() && !m_screen.player().state().error &&
            m_screen.fields().progressEvidence.hasPlayed(url))
            m_screen.showSnackBar(QStringLiteral("info"), m_screen.l10n().replayResumeMayDiffer());
        co_return confirmed;
    }
    try {
        co_await m_screen.player().seek(target);
    } catch (const std::exception &error) {
        console(QStringLiteral("[Player] Resume seek attempt 1 failed: ") + QString::fromUtf8(typeid(error).name()));
    }
    // Reports whether this start is still the current one, not whether the seek worked: a seek
    // that threw a standard exception is logged and can still give true.
    co_return ownsResume();
}

QCoro::Task<> PlayerAudioPolicies::applyPassthroughDecision(bool enable, QString codec, int pass)
{
    // Drops a pass that a newer one has replaced, and skips the engine call when the same setting
    // and codec are already in force.
    if (pass != m_passthroughGeneration || (enable == m_passthroughEnabled && codec == m_passthroughCodec))
        co_return;
    const AudioPassthroughDecision decision{enable, codec};
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    try {
        co_await m_screen.player().platform().setProperty(QStringLiteral("audio-spdif"), decision.spdifCodecs());
        if (!self)
            co_return;
        // Recorded only after the engine accepted the property. After a failure the old values
        // stay, so the same decision is tried again next time instead of being skipped as
        // unchanged.
        m_passthroughEnabled = enable;
        m_passthroughCodec = codec;
        console(QStringLiteral("[Audio] Passthrough %1 (codec=%2)").arg(enable ? QStringLiteral("ON") : QStringLiteral("OFF"), codec));
    } catch (...) {
        console(QStringLiteral("[Audio] Failed to toggle passthrough: ") + ErrorDescription(std::current_exception()).text);
    }
}

QCoro::Task<> PlayerAudioPolicies::resetPassthroughForAttempt()
{
    // Raising the counter also ends a detection loop still sleeping from the previous attempt.
    const int pass = ++m_passthroughGeneration;
    const QString unknown = QStringLiteral("unknown");
    co_await applyPassthroughDecision(false, unknown, pass);
}

// Polls the active audio track until its codec is recognised, since track details may not be known
// at the first look. A newer pass, a missing engine or a destroyed screen ends the loop.
QCoro::Task<> PlayerAudioPolicies::scheduleAutoAudioPassthrough()
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    const int pass = ++m_passthroughGeneration;
    for (int attempt = 1; attempt <= kPassthroughTries; ++attempt) {
        if (!self || pass != m_passthroughGeneration || !m_screen.hasPlayer())
            co_return;
        const AudioTrack track = TrackRules::resolveActiveAudioTrack(m_screen.player().state());
        const QString codec = detectCanonicalAudioCodec(present(track.codec), present(track.decoder), present(track.title),
                                                        present(track.id));
        // The last try applies its decision even for an unknown codec, so n tries sleep at most n
        // - 1 times.
        if (codec != QLatin1String("unknown") || attempt == kPassthroughTries) {
            const AudioPassthroughDecision decision = AudioPassthroughDecision::forCodec(codec);
            co_await applyPassthroughDecision(decision.enabled, decision.codec, pass);
            co_return;
        }
        co_await m_screen.clock().sleep(kPassthroughRetry);
    }
}

QCoro::Task<> PlayerAudioPolicies::applyVolumeBoostSetting()
{
    try {
        co_await m_screen.player().setVolumeBoostDb(m_screen.fields().volumeBoostDb);
    } catch (...) {
        console(QStringLiteral("[Player] Failed to apply volume boost setting: ") +
                ErrorDescription(std::current_exception()).text);
    }
}

QCoro::Task<> PlayerAudioPolicies::onDecodeError(QString providerKind, QString streamKind)
{
    // Decisions other than terminal and retry fall through both branches and change nothing.
    const AudioRecoveryDecision decision = m_recovery.onDecodeError(m_screen.fields().currentChannel.streamUrl);
    if (std::holds_alternative<AudioRecoveryTerminal>(decision)) {
        handleTerminalDecodeFailure(providerKind, streamKind);
    } else if (const auto *retry = std::get_if<AudioRecoveryRetry>(&decision)) {
        // The logged delay is cut to whole seconds: 1500 ms prints as 1s.
        console(QStringLiteral("[WARN] %1 libmpv audio decode flood, restart attempt %2 after %3s.")
                    .arg(kEngineTag)
                    .arg(retry->attempt)
                    .arg(std::chrono::duration_cast<std::chrono::seconds>(retry->delay).count()));
        AnalyticsService::instance().logStreamError(QStringLiteral("libmpv_audio_decode_flood"), QStringLiteral("decoder"),
                                                    providerKind, streamKind);
        co_await restartAfterDecodeFlood(retry->delay);
    }
}

QCoro::Task<> PlayerAudioPolicies::restartAfterDecodeFlood(std::chrono::milliseconds delay)
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    const PlayerScreenFields &fields = m_screen.fields();
    const int generation = fields.initCoordinator.generation();
    const QString url = fields.currentChannel.streamUrl;
    // Read before the wait, together with generation and URL, so the restart uses the position
    // held when the flood was reported.
    const std::optional<qint64> position = fields.retryPosition.secondsFor(url);
    co_await m_screen.clock().sleep(delay);
    // Recovery is told that the delay has ended even if the restart is then dropped as outdated.
    if (self)
        m_recovery.onRestartDue();
    if (!self || !m_screen.mounted() || !m_screen.fields().initCoordinator.isCurrent(generation) ||
        m_screen.fields().currentChannel.streamUrl != url)
        co_return;
    PlayerStartOptions options;
    options.startPositionSeconds = position;
    co_await m_screen.startSequence().initializePlayer(options);
}

void PlayerAudioPolicies::handleTerminalDecodeFailure(const QString &providerKind, const QString &streamKind)
{
    console(QStringLiteral("[WARN] %1 libmpv audio decode recovery exhausted; surfacing terminal error.").arg(kEngineTag));
    AnalyticsService::instance().logStreamError(QStringLiteral("libmpv_audio_decode_exhausted"), QStringLiteral("decoder"),
                                                providerKind, streamKind);
    // The zap session is failed before the mounted test, so it learns the outcome even when no
    // error can be shown any more.
    if (ZapSession *session = m_screen.zapping().zapSession())
        session->fail(QStringLiteral("decoder"));
    if (!m_screen.mounted())
        return;
    PlayerScreenFields &fields = m_screen.fields();
    // Loading and error change together before the rebuild signal, so the view never reads one
    // without the other.
    fields.isLoading = false;
    fields.errorMessage = PlaybackErrorRules::sanitizeErrorForDisplay(
        QStringLiteral("La lecture audio a échoué de façon répétée (flux non pris en charge)."));
    m_screen.rebuild();
}
