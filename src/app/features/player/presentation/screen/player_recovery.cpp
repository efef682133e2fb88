/*
 * Brings playback back after a failure by running the start sequence again, and puts an error on
 * the screen when that is no use. Live and on-demand streams each have a counter that limits the
 * attempts and is tied to one channel and address. Replays can retry with another start format,
 * and Xtream live streams with other forms of their address, the tried ones being remembered
 * between starts. Two diagnosis steps ask the source why a stream failed, to choose the message.
 * The coroutines test the screen guard after waiting, since the viewer may have left meanwhile.
 */
#include "features/player/presentation/screen/player_recovery.h"

#include "core/network/http_client.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "core/utils/catchup_utils.h"
#include "core/utils/clock.h"
#include "features/player/domain/episodes/episode_identity.h"
#include "features/player/domain/stream/playback_error_rules.h"
#include "features/player/domain/stream/stream_request_rules.h"
#include "features/player/domain/stream/xtream_live_url_variants.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_live_catchup.h"
#include "features/player/presentation/screen/player_start_sequence.h"
#include "features/playlist/data/xtream/xtream_parser.h"

namespace {

const QString kCategory = QStringLiteral("PLAYER");
const QString kEngineTag = QStringLiteral("[libmpv] ");

void console(const QString &line)
{
    diagnostics().debug(kCategory, line);
}

Channel withStreamUrl(Channel channel, const QString &url)
{
    channel.streamUrl = url;
    return channel;
}

} // namespace

PlayerRecovery::PlayerRecovery(EnginePlayerScreenState &screen) : m_screen(screen) {}

PlayerRecovery::~PlayerRecovery() = default;

// Forgets what earlier fallbacks tried, unless this start is itself such a fallback. If an Xtream
// retry cleared the set, the next failure could choose an address that has already failed.
void PlayerRecovery::beginAttempt(bool isCatchupStartFormatFallbackRetry, bool isXtreamLiveUrlFallbackRetry)
{
    if (!isCatchupStartFormatFallbackRetry)
        m_catchupStartFormatRetried = false;
    if (!isXtreamLiveUrlFallbackRetry)
        m_triedXtreamLiveUrls.clear();
}

// Keeps the channel id and address, so the counter stays tied to its target while its count
// returns to zero.
void PlayerRecovery::clear(Counter &counter)
{
    counter.attempts = 0;
    counter.inFlight = false;
    counter.resetTimer.reset();
}

// Starts a fresh count when either the id or the address differs from the last one seen. A
// fallback that changes only the address therefore gets its full number of attempts.
void PlayerRecovery::syncTarget(Counter &counter)
{
    const Channel &channel = m_screen.fields().currentChannel;
    if (counter.channelId == channel.id && counter.streamUrl == channel.streamUrl)
        return;
    counter.channelId = channel.id;
    counter.streamUrl = channel.streamUrl;
    clear(counter);
}

// Ends the current recovery and forgives past attempts once the delay has run out. A stream that
// breaks again sooner keeps its count, so repeated short failures still reach the limit.
void PlayerRecovery::arm(Counter &counter, std::chrono::seconds after)
{
    // Has to come before the timer is set, because a change of target clears the counter and its
    // timer.
    syncTarget(counter);
    counter.inFlight = false;
    Counter *armed = &counter;
    // The callback holds a plain pointer to the counter, which in turn owns the timer. Arming
    // again replaces the timer and starts the delay afresh.
    counter.resetTimer = m_screen.clock().startTimer(after, [armed] { armed->attempts = 0; });
}

// Arms the live counter for a live channel; for anything else it clears that counter, so old
// attempts do not carry over to later live playback.
void PlayerRecovery::armLiveCompletionRecoveryReset()
{
    if (m_screen.fields().currentChannel.isLive())
        arm(m_live, kLiveResetAfter);
    else
        clear(m_live);
}

void PlayerRecovery::armVodRecoveryReset()
{
    if (!m_screen.fields().currentChannel.isLive())
        arm(m_vod, kVodResetAfter);
    else
        clear(m_vod);
}

// Stops the pending resets only; the attempt counts and in-flight marks stay.
void PlayerRecovery::cancelTimers()
{
    m_live.resetTimer.reset();
    m_vod.resetTimer.reset();
}

// A live stream that simply ended is treated as a failure, but the player is kept and no status
// text is shown while it reconnects.
QCoro::Task<> PlayerRecovery::recoverLiveStreamAfterCompletion()
{
    const std::optional<QString> noStatus;
    co_await recoverLiveStreamAfterFailure(false, noStatus);
}

// Waits, then restarts the same live channel, up to kMaxAttempts times. Calls are ignored while a
// recovery is in flight, during a channel switch or when the viewer is leaving.
QCoro::Task<> PlayerRecovery::recoverLiveStreamAfterFailure(bool recreatePlayer, std::optional<QString> statusMessage)
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    PlayerScreenFields &fields = m_screen.fields();
    if (!m_screen.mounted() || !fields.currentChannel.isLive() || fields.isLeaving || fields.isSwitchingChannel ||
        m_live.inFlight)
        co_return;
    // Done before the limit is checked, so that a new channel is not refused because of the
    // previous one's attempts.
    syncTarget(m_live);
    if (m_live.attempts >= kMaxAttempts) {
        console(QStringLiteral("[Player] Live completion recovery limit reached for %1.").arg(fields.currentChannel.name));
        // At the limit a catch-up session is given up through its own handler; ordinary live
        // playback shows an error instead.
        if (m_screen.catchup().session()) {
            m_screen.catchup().abandonLiveCatchup();
        } else {
            fields.isLoading = false;
            fields.errorMessage = QStringLiteral("Le direct s'est interrompu. Réessayez.");
            m_screen.rebuild();
        }
        co_return;
    }
    // Marked before the wait, so further failure signals during the delay do not start a second
    // recovery or use up attempts.
    m_live.inFlight = true;
    const int attempt = ++m_live.attempts;
    // A copy to compare with after the wait, when the current channel may have changed.
    const Channel remembered = fields.currentChannel;
    console(QStringLiteral("[Player] Live stream recovery attempt %1/%2 for %3.").arg(attempt).arg(kMaxAttempts).arg(remembered.name));
    fields.isLoading = true;
    fields.errorMessage = statusMessage;
    m_screen.rebuild();
    co_await m_screen.clock().sleep(kLiveRetryDelay);
    // The fields reference points into the screen, so the guard comes before any use of it.
    if (!self)
        co_return;
    try {
        // The entry conditions are checked again because the viewer may have left or changed
        // channel during the delay. In that case nothing is restarted, and only the in-flight mark
        // is released.
        if (m_screen.mounted() && !fields.isLeaving && !fields.isSwitchingChannel &&
            EpisodeIdentity::isSameEpisodeTarget(remembered, fields.currentChannel)) {
            m_screen.catchup().reanchorLiveCatchup();
            if (recreatePlayer)
                co_await m_screen.startSequence().recreatePlayer();
            // recreatePlayer is itself a wait, so the guard is needed once more before the start.
            if (self) {
                const PlayerStartOptions options;
                co_await m_screen.startSequence().initializePlayer(options);
            }
            if (self)
                m_screen.catchup().checkLiveCatchupStarted();
        }
    } catch (...) {
        // Without this release a failed restart would leave the mark set, and later failures would
        // be turned away at the top.
        if (self)
            m_live.inFlight = false;
        throw;
    }
    if (self)
        m_live.inFlight = false;
}

// The on-demand counterpart of the live recovery: it resumes at the remembered position and reuses
// the player rather than recreating it.
QCoro::Task<> PlayerRecovery::recoverVodStreamAfterFailure()
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    PlayerScreenFields &fields = m_screen.fields();
    if (!m_screen.mounted() || fields.currentChannel.isLive() || fields.isLeaving || fields.isSwitchingChannel ||
        m_vod.inFlight)
        co_return;
    syncTarget(m_vod);
    if (m_vod.attempts >= kMaxAttempts) {
        console(QStringLiteral("[Player] VOD recovery limit reached for %1.").arg(fields.currentChannel.name));
        fields.isLoading = false;
        fields.errorMessage = QStringLiteral("La lecture s'est interrompue. Réessayez.");
        m_screen.rebuild();
        co_return;
    }
    m_vod.inFlight = true;
    const int attempt = ++m_vod.attempts;
    const Channel remembered = fields.currentChannel;
    // Taken before the wait and the restart. When no position is known the log shows 0, but the
    // start options receive none.
    const std::optional<qint64> position = fields.retryPosition.secondsFor(remembered.streamUrl);
    console(QStringLiteral("[Player] VOD recovery attempt %1/%2 for %3 at %4s.")
                .arg(attempt)
                .arg(kMaxAttempts)
                .arg(remembered.name)
                .arg(position.value_or(0)));
    fields.isLoading = true;
    fields.errorMessage = QStringLiteral("Connexion perdue. Reprise en cours...");
    m_screen.rebuild();
    co_await m_screen.clock().sleep(kVodRetryDelay);
    if (!self)
        co_return;
    try {
        if (m_screen.mounted() && !fields.isLeaving && !fields.isSwitchingChannel &&
            EpisodeIdentity::isSameEpisodeTarget(remembered, fields.currentChannel)) {
            PlayerStartOptions options;
            options.startPositionSeconds = position;
            // The first attempt may use the playback cache; from the second on it is bypassed, so
            // an entry that did not work is not used again.
            options.bypassPlaybackCache = attempt >= 2;
            co_await m_screen.startSequence().initializePlayer(options);
        }
    } catch (...) {
        if (self)
            m_vod.inFlight = false;
        throw;
    }
    if (self)
        m_vod.inFlight = false;
}

// Retries a replay with its start time written in the other format. If there is none, or the start
// throws, the failure is handed to the diagnosis.
QCoro::Task<> PlayerRecovery::retryCatchupWithAlternateStartFormat()
{
    if (m_isRetryingCatchupStartFormat)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    m_isRetryingCatchupStartFormat = true;
    PlayerScreenFields &fields = m_screen.fields();
    const Channel channel = fields.currentChannel;
    const std::optional<QString> alternate =
        CatchupUtils::alternateXtreamStart(channel.streamUrl, channel.replayProgramStart(), channel.replayTimeZone());
    bool diagnose = false;
    // An alternate equal to the current address would only repeat the request that failed.
    if (alternate && *alternate != channel.streamUrl) {
        console(kEngineTag + QStringLiteral("Catchup fallback: retrying with alternate URL: ") +
                SensitiveDataRedactor::redactUrl(*alternate));
        fields.currentChannel = withStreamUrl(channel, *alternate);
        fields.isLoading = true;
        fields.errorMessage.reset();
        m_screen.rebuild();
        try {
            PlayerStartOptions options;
            options.isCatchupStartFormatFallbackRetry = true;
            co_await m_screen.startSequence().initializePlayer(options);
        } catch (...) {
            console(kEngineTag + QStringLiteral("Catchup fallback retry failed: ") +
                    ErrorDescription(std::current_exception()).text);
            diagnose = true;
        }
    } else {
        console(kEngineTag + QStringLiteral("Catchup fallback: no alternate start format could be generated."));
        diagnose = true;
    }
    if (!self)
        co_return;
    if (diagnose) {
        fields.errorMessage = QStringLiteral("Replay indisponible. Vérification en cours...");
        m_screen.rebuild();
        // After a failed retry this is the alternate address, since the current channel was
        // changed above, so the diagnosis probes the last one tried.
        const QString url = fields.currentChannel.streamUrl;
        runDetached(diagnoseCatchupFailure(url), QStringLiteral("Catch-up diagnosis failed"));
    }
    // Released without waiting for the diagnosis, which runs detached and has its own in-progress
    // flag.
    m_isRetryingCatchupStartFormat = false;
}

// Requests the replay address over HTTP and turns the answer into a message. In a catch-up session
// it abandons the session instead and sends nothing.
QCoro::Task<> PlayerRecovery::diagnoseCatchupFailure(QString url)
{
    if (m_screen.catchup().session()) {
        m_screen.catchup().abandonLiveCatchup();
        co_return;
    }
    if (m_isDiagnosingCatchup || !m_screen.services().probe)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    m_isDiagnosingCatchup = true;
    std::optional<QString> message;
    try {
        const QString userAgent = co_await m_screen.startSequence().resolveUserAgent();
        if (!self)
            co_return;
        HttpRequest request = HttpRequest::get(url);
        // Sends the stream's cookie and user agent, because a source may answer a bare request
        // differently from the player's.
        for (const auto &[name, value] : buildHttpHeaders(m_screen.fields().streamCookieHeader, url, userAgent))
            request.headers.set(name, value);
        const HttpResponse response = co_await m_screen.services().probe->send(std::move(request));
        const int status = response.status;
        // Lowercased so that "Text/HTML" is recognised too.
        const QString type = response.headers.valueOr(QStringLiteral("content-type")).toLower();
        // Tested from the top down: 503 blames the provider and 403 is a refusal. A 200 with an
        // HTML body means no video was sent, and any other 200 gets the general message.
        if (status >= 500)
            message = QStringLiteral("Replay indisponible côté fournisseur (HTTP %1).").arg(status);
        else if (status >= 400)
            message = QStringLiteral("Replay refusé par la source (HTTP %1).").arg(status);
        else if (type.contains(QLatin1String("text/html")))
            message = QStringLiteral("Replay indisponible pour ce programme (réponse non vidéo).");
        else
            message = QStringLiteral("Replay indisponible pour cette source.");
    } catch (...) {
        message = QStringLiteral("Replay indisponible (vérification réseau en échec).");
    }
    if (!self)
        co_return;
    // Cleared before the mounted check, so an unmounted screen does not leave the flag set.
    m_isDiagnosingCatchup = false;
    if (m_screen.mounted()) {
        m_screen.fields().isLoading = false;
        m_screen.fields().errorMessage = message;
        m_screen.rebuild();
    }
}

std::optional<QString> PlayerRecovery::nextXtreamLiveUrlFallback(const QString &url) const
{
    // The leading :: selects the free function; without it the name would resolve to this member.
    // Passing the tried set keeps the choice to addresses not yet used.
    return ::nextXtreamLiveUrlFallback(url, m_triedXtreamLiveUrls);
}

QCoro::Task<> PlayerRecovery::retryXtreamLiveWithAlternateUrl(QString url)
{
    // A variant may fail before its own retry has returned; the next variant then takes over, and only
    // a second request for the same variant is dropped.
    if (m_openingXtreamLiveUrl == url)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    m_openingXtreamLiveUrl = url;
    // Keeps the exception until the marker below has been cleared.
    std::exception_ptr failure;
    try {
        co_await openXtreamLiveUrlVariant(url);
    } catch (...) {
        failure = std::current_exception();
    }
    // Clears the marker only if it is still this call's own. If variant B took over while A was
    // opening, A's return must leave B marked, or a second request for B would get through.
    if (self && m_openingXtreamLiveUrl == url)
        m_openingXtreamLiveUrl.reset();
    if (failure)
        std::rethrow_exception(failure);
}

// Switches the current channel to the given address and starts it on a recreated player. Failures
// inside the start are shown on the screen and not passed on to the caller.
QCoro::Task<> PlayerRecovery::openXtreamLiveUrlVariant(QString url)
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    PlayerScreenFields &fields = m_screen.fields();
    // Both the address that failed and the one about to open are recorded, so the search for a
    // further variant returns to neither.
    m_triedXtreamLiveUrls.insert(fields.currentChannel.streamUrl);
    m_triedXtreamLiveUrls.insert(url);
    console(kEngineTag + QStringLiteral("Xtream live fallback: retrying with alternate URL: ") +
            SensitiveDataRedactor::redactUrl(url));
    fields.currentChannel = withStreamUrl(fields.currentChannel, url);
    fields.isLoading = true;
    fields.errorMessage.reset();
    m_screen.rebuild();
    try {
        co_await m_screen.startSequence().recreatePlayer();
        if (!self)
            co_return;
        PlayerStartOptions options;
        // Marks the start as a fallback, the case in which beginAttempt keeps the set of tried
        // addresses.
        options.isXtreamLiveUrlFallbackRetry = true;
        co_await m_screen.startSequence().initializePlayer(options);
    } catch (...) {
        const QString error = ErrorDescription(std::current_exception()).text;
        console(kEngineTag + QStringLiteral("Xtream live fallback retry failed: ") + error);
        if (self && m_screen.mounted()) {
            fields.isLoading = false;
            // Classified from the raw text, while the viewer gets the sanitized form.
            fields.serverErrorKind = PlaybackErrorRules::classifyServerError(error, fields.hasOpenedStream);
            fields.errorMessage = PlaybackErrorRules::sanitizeErrorForDisplay(error);
            m_screen.rebuild();
        }
    }
}

// Shows why an Xtream stream did not open. The error text gives a first classification, and the
// account's connection figures can change it to a connection limit.
QCoro::Task<> PlayerRecovery::diagnoseXtreamOpenFailure(QString error, QString url)
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    std::optional<ServerErrorKind> kind = PlaybackErrorRules::classifyServerError(error, m_screen.fields().hasOpenedStream);
    // The account is queried only when the limit is not already known, the service exists and the
    // address yields credentials.
    if (kind != ServerErrorKind::connectionLimit && m_screen.services().xtream) {
        if (const std::optional<XtreamCredentials> credentials = PlaybackErrorRules::tryExtractXtreamCredentials(url)) {
            try {
                const QString userAgent = co_await m_screen.startSequence().resolveUserAgent();
                if (!self)
                    co_return;
                const XtreamSource source{credentials->baseUrl, credentials->username, credentials->password, userAgent};
                const std::optional<XtreamAccountInfo> account = co_await m_screen.services().xtream->fetchAccountInfo(source);
                // Both figures must be present. One active of one allowed counts as the limit, one
                // of two does not, and the first classification then stands.
                if (account && account->maxConnections && account->activeConnections &&
                    *account->activeConnections >= *account->maxConnections) {
                    console(QStringLiteral("[Player] Xtream connection limit detected: active=%1 max=%2")
                                .arg(*account->activeConnections)
                                .arg(*account->maxConnections));
                    kind = ServerErrorKind::connectionLimit;
                }
            } catch (...) {
                // A failed query is only logged; the viewer still gets the message based on the
                // original error.
                console(QStringLiteral("[Player] Could not query Xtream API for diagnosis: ") +
                        ErrorDescription(std::current_exception()).text);
            }
        }
    }
    if (!self || !m_screen.mounted())
        co_return;
    m_screen.fields().isLoading = false;
    m_screen.fields().serverErrorKind = kind;
    m_screen.fields().errorMessage = PlaybackErrorRules::sanitizeErrorForDisplay(error);
    m_screen.rebuild();
}
