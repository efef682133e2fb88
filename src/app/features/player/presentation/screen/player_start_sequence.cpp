/*
 * Takes the current channel from its address to a stream that has shown evidence of playing, and
 * turns a failure on the way into another attempt or an error card. One long coroutine resets the
 * shared fields, chooses the address to open, sets the engine's options, attaches the event
 * listeners, opens the media and polls for progress. Attempts can overlap, so each carries a
 * generation number and checks after suspending that the screen, and later the attempt itself,
 * still stands. Exceptions are gathered in one handler, which drops a bad cache entry or tries
 * another live address before it shows the error. Helpers look up and store cached addresses,
 * User-Agents and provider kinds, and rebuild the engine when asked.
 */
#include "features/player/presentation/screen/player_start_sequence.h"

#include "core/config/user_agent_resolver.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "core/storage/preferences_store.h"
#include "core/utils/clock.h"
#include "core/utils/source_login_address.h"
#include "features/player/data/catalog_playback_resolution.h"
#include "features/player/data/stream_redirect_probe.h"
#include "features/player/domain/playback_stream_cache_policy.h"
#include "features/player/domain/playback_timeout_settings_policy.h"
#include "features/player/domain/stream/playback_error_rules.h"
#include "features/player/domain/stream/stream_request_rules.h"
#include "features/player/domain/zap_session.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/bounded_wait.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_audio_policies.h"
#include "features/player/presentation/screen/player_live_catchup.h"
#include "features/player/presentation/screen/player_next_episode.h"
#include "features/player/presentation/screen/player_playback_events.h"
#include "features/player/presentation/screen/player_progress.h"
#include "features/player/presentation/screen/player_quality_variants.h"
#include "features/player/presentation/screen/player_recovery.h"
#include "features/player/presentation/screen/player_skip_segments.h"
#include "features/player/presentation/screen/player_track_choices.h"
#include "features/player/presentation/screen/player_zapping.h"
#include "features/playlist/data/playlist_repository.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <algorithm>

namespace {

const QString kCategory = QStringLiteral("PLAYER");
// The cache is only a shortcut, so a lookup slower than this is abandoned and treated as a miss.
constexpr std::chrono::milliseconds kCacheLookupBound{800};
constexpr std::chrono::seconds kDurationWaitBeforeResume{6};
constexpr std::chrono::milliseconds kStartEvidencePoll{50};

void console(const QString &line)
{
    diagnostics().debug(kCategory, line);
}

// The type does not reach handleAttemptFailure, which gets only the text and passes it to
// isMediaOpenTimeout. The wording is therefore part of the contract; a limit of 20 seconds reads
// "media_open_timeout after 20s".
class MediaOpenTimeout : public std::runtime_error {
public:
    explicit MediaOpenTimeout(std::chrono::seconds limit)
        : std::runtime_error(QStringLiteral("media_open_timeout after %1s").arg(limit.count()).toStdString())
    {
    }
};

QString errorText(const std::exception_ptr &error)
{
    return ErrorDescription(error).text;
}

// Returns a value so that within() can tell the outcomes apart: an empty optional means that time
// ran out, a filled one that the engine accepted the media.
QCoro::Task<bool> openMedia(Player *player, Media media, bool play)
{
    co_await player->open(media, play);
    co_return true;
}

} // namespace

bool PlayerStartSequence::isCurrent(int generation) const
{
    return m_screen.mounted() && m_screen.fields().initCoordinator.isCurrent(generation);
}

// Evidence is asked for the current channel's address, so progress noted under another address
// does not count as this attempt's start.
bool PlayerStartSequence::currentAttemptHasPlayed() const
{
    const PlayerScreenFields &fields = m_screen.fields();
    return fields.isPlaybackTargetReady && fields.progressEvidence.hasPlayed(fields.currentChannel.streamUrl);
}

QCoro::Task<> PlayerStartSequence::initializePlayer(PlayerStartOptions options)
{
    co_await runAttempt(options);
}

// Runs one attempt from reset to running stream. Everything shared may change during a co_await,
// hence the check after nearly each one: the early steps ask only whether the screen is alive,
// while from the network options on most ask whether this attempt is still the current one, since
// they act on the engine.
QCoro::Task<> PlayerStartSequence::runAttempt(PlayerStartOptions options)
{
    PlayerScreenFields &fields = m_screen.fields();
    const StartAttempt attempt(m_screen, fields.initCoordinator.begin());
    m_screen.catchup().syncLiveCatchupTarget();
    // A copy, not a reference: the end of this method compares its address with the field's to
    // notice a stream that was switched in place meanwhile.
    const Channel channel = fields.currentChannel;
    const QString url = channel.streamUrl;
    // Its login's mark never leaves as a password: nothing is asked, and no retry mends it. A downloaded
    // file plays all the same.
    if (channel.localPlaybackPath().isEmpty() && SourceLoginAddress::namesGoneLogin(url)) {
        fields.isLoading = false;
        fields.serverErrorKind = ServerErrorKind::sourceRemoved;
        fields.errorMessage = m_screen.l10n().sourceRemovedDetail();
        m_screen.rebuild();
        co_return;
    }
    fields.retryPosition.begin(url, options.startPositionSeconds, channel.isLive());
    const qint64 startSeconds = options.startPositionSeconds.value_or(0);
    // A missing, zero or negative position counts as the beginning, so progress is measured from
    // 0.
    fields.progressEvidence.begin(url, std::chrono::seconds(startSeconds >= 1 ? startSeconds : 0));
    m_screen.recovery().beginAttempt(options.isCatchupStartFormatFallbackRetry, options.isXtreamLiveUrlFallbackRetry);
    fields.hasStartedPlayback = false;
    // Set once an attempt has got a stream running; that stream is stopped before another is
    // prepared.
    if (fields.hasOpenedStream) {
        co_await stopEngine();
        if (!attempt.screenAlive())
            co_return;
    }
    // A position below one second is a plain start. Dropping it here lets the media open playing,
    // without the wait and the seek of a resume; retryPosition has already been given the value as
    // asked.
    if (options.startPositionSeconds && *options.startPositionSeconds < 1)
        options.startPositionSeconds.reset();

    const QString streamKind = inferStreamKind(channel);
    const std::optional<QString> local = localPlaybackUriFromPath(channel.localPlaybackPath());
    m_screen.zapping().beginOrContinueZap(streamKind, zapTargetKey(channel.id, channel.itemType, channel.playlistId, url));
    const std::optional<CacheContext> cacheContext = co_await loadPlaybackStreamCache(options, local.has_value());
    if (!attempt.screenAlive())
        co_return;
    co_await m_screen.audio().applyVolumeBoostSetting();
    if (!attempt.screenAlive())
        co_return;
    fields.useSoftwareDecoder = false;
    m_screen.events().resetRebufferCount();
    fields.isLoading = true;
    fields.isBuffering = false;
    // An old message must be gone before the wait for playback, because waitForPlaybackStart takes
    // any message as the end of the attempt.
    fields.errorMessage.reset();
    fields.serverErrorKind.reset();
    m_screen.rebuild();
    m_screen.nextEpisode().reset();

    // Declared outside the try because co_await is not allowed in a catch block: the handler only
    // stores the text, and the failure is dealt with after it.
    QString failure;
    QString openedUrl;
    RequestHeaders headers;
    try {
        co_await m_screen.quality().refreshOnDemandQualityVariants();
        if (!attempt.screenAlive())
            co_return;
        const QString providerKind = co_await resolveProviderKind();
        if (!attempt.screenAlive())
            co_return;
        co_await m_screen.audio().resetPassthroughForAttempt();
        if (!attempt.screenAlive())
            co_return;

        // The address is chosen in this order: the local one, the cached one, the one found by
        // following redirects, and otherwise the channel's own. Addresses of the Xtream pattern
        // are not probed and open as they stand.
        ResolvedStream resolved{url, std::nullopt, std::nullopt};
        if (local) {
            resolved.url = *local;
        } else if (cacheContext) {
            resolved.url = cacheContext->entry.playbackUrl;
        } else if (!PlaybackErrorRules::matchesXtreamStyleUrlPattern(url) && m_screen.services().redirectInspector) {
            const QString userAgent = co_await resolveUserAgent();
            if (!attempt.screenAlive())
                co_return;
            StreamRedirectProbe probe(*m_screen.services().redirectInspector);
            resolved = co_await probe.resolve(url, userAgent);
            if (!attempt.screenAlive())
                co_return;
        }
        openedUrl = resolved.url;
        fields.streamCookieHeader = resolved.cookieHeader;
        co_await applyPerStreamNetworkOptions(attempt, openedUrl);
        if (!attempt.current())
            co_return;

        // Listeners of the previous stream go before new ones are attached, so that its late
        // events are not taken for this attempt's.
        co_await m_screen.events().cancel();
        if (!attempt.current())
            co_return;
        // Attached before the open, so that events sent while the media is still opening are heard
        // too.
        m_screen.events().attach(providerKind, fields.useSoftwareDecoder, streamKind, options.startPositionSeconds);

        const QString userAgent = co_await resolveUserAgent();
        if (!attempt.current())
            co_return;
        // A local address need not be a file: one that is not still goes over the network and
        // needs headers, which is why this is asked apart from whether local is set.
        const bool isFile = isLocalPlaybackUri(local);
        if (!isFile) {
            headers = buildHttpHeaders(fields.streamCookieHeader, resolvePlaybackReferer(resolved.referer, url), userAgent);
            // The cached headers replace the built ones as a whole, because they are the set
            // stored together with the cached address.
            if (cacheContext && !cacheContext->entry.headers.isEmpty())
                headers = cacheContext->entry.headers;
            if (local)
                headers = withCatalogV2AddressHeaders(headers, m_screen.services().catalog, *local);
        }
        Media media;
        media.url = openedUrl;
        media.httpHeaders = headers;
        // Read anew for each attempt, so a changed buffer setting holds from the next start.
        const ConfiguredPlayerBuffer buffer = m_screen.services().preferences
                                                  ? ConfiguredPlayerBuffer::read(*m_screen.services().preferences)
                                                  : ConfiguredPlayerBuffer();
        media.bufferMinMs = buffer.minMs;
        media.bufferMaxMs = buffer.maxMs;
        media.isLive = !isFile && channel.isLive();
        media.connectTimeoutMs = FeatureFlags::playerConnectTimeoutMs();
        media.readTimeoutMs = FeatureFlags::playerConnectTimeoutMs();

        fields.isOpeningMedia = true;
        // Fixed before the open, so that opening, resuming and waiting for playback share one
        // limit: with 20 seconds allowed and 5 spent on opening, 15 are left for the rest.
        const qint64 startDeadline = startDeadlineMs();
        // With a resume position the media opens paused, and playback is started further down once
        // the duration is known or its wait has ended.
        co_await openPlayerMedia(media, !options.startPositionSeconds.has_value());
        if (!attempt.current())
            co_return;
        if (ZapSession *session = m_screen.zapping().zapSession())
            session->markBackendOpen();
        // Detached, so the choice of audio output does not hold up the start.
        runDetached(m_screen.audio().scheduleAutoAudioPassthrough(), QStringLiteral("Audio passthrough failed"));

        if (options.startPositionSeconds) {
            Player *player = &m_screen.player();
            if (player->state().duration <= std::chrono::milliseconds::zero()) {
                // Never awaited, only asked whether it is still active. The short timers in the
                // loop return control to the event loop, without which neither this timer nor the
                // engine's duration could arrive.
                QTimer deadline;
                deadline.setSingleShot(true);
                deadline.start(kDurationWaitBeforeResume);
                // The order matters: the screen is checked before its player is touched, and the
                // player is compared with the remembered one before that pointer is used, since it
                // may have been replaced during the last pause.
                while (attempt.screenAlive() && m_screen.hasPlayer() && &m_screen.player() == player &&
                       player->state().duration <= std::chrono::milliseconds::zero() && deadline.isActive()) {
                    QTimer poll;
                    poll.setSingleShot(true);
                    poll.start(std::chrono::milliseconds(50));
                    co_await poll;
                }
                if (!attempt.screenAlive())
                    co_return;
                if (!deadline.isActive())
                    console(QStringLiteral("[Player] Duration metadata timeout before resume seek, trying anyway."));
            }
            if (!attempt.current())
                co_return;
            if (!m_screen.player().state().playing) {
                co_await m_screen.player().play();
                if (!attempt.current())
                    co_return;
            }
            const std::chrono::milliseconds target = std::chrono::seconds(*options.startPositionSeconds);
            co_await m_screen.audio().applyResumeSeek(target);
            if (!attempt.current())
                co_return;
        }

        // Remembered only for comparison. An engine put in place during the wait was not opened by
        // this attempt, even if the generation still matches.
        const Player *engine = &m_screen.player();
        const bool started = co_await waitForPlaybackStart(attempt.generation(), startDeadline);
        if (!attempt.current() || !m_screen.hasPlayer() || &m_screen.player() != engine)
            co_return;
        fields.isOpeningMedia = false;
        // An engine error ended the attempt and shows its card or runs its recovery.
        if (!started)
            co_return;
        // Tells the next attempt that there is a stream to stop first.
        fields.hasOpenedStream = true;
        fields.hasStartedPlayback = true;
        if (!m_screen.mounted())
            co_return;
        fields.isLoading = false;
        m_screen.rebuild();

        // Stored only after playback has been seen, so an address that merely accepted the
        // connection does not enter the cache. Files need no entry.
        if (!isFile)
            savePlaybackStreamCache(cacheContext, headers, openedUrl);
        if (ZapSession *session = m_screen.zapping().zapSession()) {
            session->markFirstFrame();
            session->succeed();
        }
        // A live stream has no position worth resuming, so only the other kinds save their
        // progress.
        if (!channel.isLive())
            m_screen.progress().startAutoSaveTimer();
        // The restart counts are not cleared at the first picture: the resets are armed with
        // delays of 45 seconds for live and 90 for on-demand, so a stream that soon fails again
        // still counts towards its three restarts.
        m_screen.recovery().armLiveCompletionRecoveryReset();
        m_screen.recovery().armVodRecoveryReset();
        co_await m_screen.nextEpisode().prepareNextEpisodeAutoPlay();
        if (!attempt.screenAlive())
            co_return;
        runDetached(m_screen.skip().loadSkipSegmentsForCurrentMedia(), QStringLiteral("Skip segments failed"));
        console(QStringLiteral("[Player] Player initialized: ") + SensitiveDataRedactor::redactUrl(openedUrl));
        co_return;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // An address switched in place meanwhile (another address form, another quality) disposed this
    // attempt's engine: the switch owns the screen now.
    if (!attempt.screenAlive() || fields.currentChannel.streamUrl != url)
        co_return;
    fields.isOpeningMedia = false;
    co_await handleAttemptFailure(attempt, failure, options, cacheContext);
}

// Answers a failure in a fixed order: a cached address is dropped and the original tried, a
// timed-out Xtream live address is tried in another form, and what remains becomes an error card.
// The first two start a new attempt and return without showing an error.
QCoro::Task<> PlayerStartSequence::handleAttemptFailure(StartAttempt attempt, QString message, PlayerStartOptions options,
                                                        std::optional<CacheContext> cacheContext)
{
    if (!attempt.current())
        co_return;
    PlayerScreenFields &fields = m_screen.fields();
    const Channel &channel = fields.currentChannel;
    // A cached address may have gone stale, so its failure says nothing about the original one.
    // The new attempt bypasses the cache and therefore arrives here without a context, which keeps
    // this branch from repeating.
    if (cacheContext) {
        co_await deletePlaybackStreamCache(m_screen.services().streamCache, *cacheContext);
        if (!attempt.screenAlive())
            co_return;
        PlayerStartOptions again = options;
        again.bypassPlaybackCache = true;
        co_await initializePlayer(again);
        co_return;
    }
    const QString url = channel.streamUrl;
    // Only a timeout leads to another address form; any other error, or no untried form left,
    // falls through to the card.
    if (channel.isLive() && !PlaybackErrorRules::isCatchupStreamUrl(url) &&
        PlaybackErrorRules::matchesXtreamStyleUrlPattern(url) && PlaybackErrorRules::isMediaOpenTimeout(message)) {
        if (const std::optional<QString> alternate = m_screen.recovery().nextXtreamLiveUrlFallback(url)) {
            console(QStringLiteral("Xtream live open timed out, retrying alternate URL: ") +
                    SensitiveDataRedactor::redactUrl(*alternate));
            const QString next = *alternate;
            co_await m_screen.recovery().retryXtreamLiveWithAlternateUrl(next);
            co_return;
        }
    }
    console(QStringLiteral("Initialization error: ") + message);
    if (PlaybackErrorRules::isMediaOpenTimeout(message)) {
        // The engine would go on waiting for the server behind the error card.
        co_await stopEngine();
        // Stopping suspended, and a newer attempt may own the screen by now; it must not receive
        // this one's error.
        if (!attempt.current())
            co_return;
    }
    if (ZapSession *session = m_screen.zapping().zapSession())
        session->fail(PlaybackErrorRules::inferErrorFamily(message));
    if (!m_screen.mounted())
        co_return;
    fields.isLoading = false;
    fields.errorMessage = PlaybackErrorRules::sanitizeErrorForDisplay(message);
    m_screen.rebuild();
}

// Returns a point on the screen's clock, not a length: at 100000 ms with a limit of 20 seconds it
// gives 120000.
qint64 PlayerStartSequence::startDeadlineMs() const
{
    const std::chrono::milliseconds limit = StreamEngineOptions::openTimeout(m_screen.fields().currentChannel.isLive());
    return m_screen.clock().nowMs() + limit.count();
}

// Ends in one of three ways: true once playback is seen, false when an error message appears or
// the attempt is overtaken, and MediaOpenTimeout when the deadline passes. The caller must tell
// false from the exception, since only the exception leads to handleAttemptFailure.
QCoro::Task<bool> PlayerStartSequence::waitForPlaybackStart(int generation, qint64 deadlineMs)
{
    // An accepted load or an unpaused engine proves nothing: a server may send its headers and then
    // nothing at all.
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    while (self && isCurrent(generation)) {
        // Checked before the error and the deadline, so a stream that started during the last
        // pause still counts as started.
        if (currentAttemptHasPlayed()) {
            runDetached(m_screen.tracks().applyDefaultTracks(), QStringLiteral("Default tracks failed"));
            co_return true;
        }
        if (m_screen.fields().errorMessage)
            co_return false;
        const qint64 left = deadlineMs - m_screen.clock().nowMs();
        if (left <= 0)
            throw MediaOpenTimeout(StreamEngineOptions::openTimeout(m_screen.fields().currentChannel.isLive()));
        // The last pause is cut to the time left: with 20 ms to go it sleeps 20 ms, not 50.
        co_await m_screen.clock().sleep(std::min(kStartEvidencePoll, std::chrono::milliseconds(left)));
    }
    co_return false;
}

// A failed stop is logged and not passed on, so the callers carry on with their next step. They
// have to check their attempt again, because the stop suspends.
QCoro::Task<> PlayerStartSequence::stopEngine()
{
    if (!m_screen.hasPlayer())
        co_return;
    try {
        co_await m_screen.player().stop();
    } catch (...) {
        console(QStringLiteral("Could not stop the engine: ") + errorText(std::current_exception()));
    }
}

// Replaces the engine with a fresh one without opening anything; that is left to the caller. The
// listeners are cancelled first, so that events from the old engine's disposal do not reach the
// screen.
QCoro::Task<> PlayerStartSequence::recreatePlayer()
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    console(QStringLiteral("[Player] Recreating player with backend: libmpv"));
    co_await m_screen.events().cancel();
    if (!self)
        co_return;
    try {
        // A failure here must not keep the screen on the broken engine, so it is logged and the
        // replacement goes ahead.
        co_await m_screen.player().dispose();
    } catch (...) {
        console(QStringLiteral("[Player] Dispose error (ignored): ") + errorText(std::current_exception()));
    }
    if (!self)
        co_return;
    m_screen.replacePlayer(m_screen.createPlayer());
    // A new engine knows nothing of what was set on the old one, so the engine-wide options and
    // the volume boost are applied again.
    co_await configureLibmpvOptions();
    if (!self)
        co_return;
    co_await m_screen.audio().applyVolumeBoostSetting();
    console(QStringLiteral("[Player] Player recreated successfully"));
}

QCoro::Task<> PlayerStartSequence::configureLibmpvOptions()
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    // Kept to notice a replacement: each option suspends, and if the screen has another engine by
    // then, the loop stops before it uses this pointer.
    Player *player = &m_screen.player();
    const EngineProperties properties = StreamEngineOptions::engineWide(
        PlaybackTimeoutSettingsPolicy::playbackConfig(m_screen.services().preferences));
    for (const auto &[name, value] : properties) {
        if (!self || !m_screen.hasPlayer() || &m_screen.player() != player)
            co_return;
        try {
            co_await player->platform().setProperty(name, value);
        } catch (...) {
            // One refused option ends the run: those after it stay unset, and the error does not
            // reach whoever waits for the task.
            diagnostics().warning(kCategory, QStringLiteral("[Player] Engine option %1 not set").arg(name), std::nullopt,
                                  std::current_exception());
            co_return;
        }
    }
    console(QStringLiteral("[Player] Engine options configured"));
}

// Starts the setup without waiting for it. The shared task is kept so that an attempt begun
// meanwhile can wait for its end.
void PlayerStartSequence::beginConfiguringLibmpvOptions()
{
    m_engineOptions = SharedTask<>::start(configureLibmpvOptions());
}

QCoro::Task<> PlayerStartSequence::applyPerStreamNetworkOptions(StartAttempt attempt, QString url)
{
    // The engine-wide options must be finished first; one that arrived later could overwrite a
    // value set for this stream.
    if (m_engineOptions.isValid() && !m_engineOptions.isDone()) {
        // The local copy keeps the task alive during the wait, even if the member is given a new
        // one.
        const SharedTask<> engineOptions = m_engineOptions;
        co_await engineOptions;
        if (!attempt.current())
            co_return;
    }
    const Channel &channel = m_screen.fields().currentChannel;
    const ConfiguredPlayerBuffer buffer = m_screen.services().preferences
                                              ? ConfiguredPlayerBuffer::read(*m_screen.services().preferences)
                                              : ConfiguredPlayerBuffer();
    const StreamEngineOptions::PerStream options =
        StreamEngineOptions::perStream(channel.isLive(), PlaybackErrorRules::isCatchupStreamUrl(url),
                                       PlaybackErrorRules::matchesXtreamStyleUrlPattern(url),
                                       PlaybackTimeoutSettingsPolicy::playbackConfig(m_screen.services().preferences),
                                       buffer.minMs);
    for (const auto &[name, value] : options.properties) {
        // Nothing is caught here, unlike in configureLibmpvOptions: an option that throws fails
        // the whole attempt through the handler in runAttempt.
        co_await m_screen.player().platform().setProperty(name, value);
        if (!attempt.current())
            co_return;
    }
    console(QStringLiteral("[Player] Stream profile %1 (%2)").arg(options.profile, SensitiveDataRedactor::redactUrl(url)));
}

// Bounds the engine's open call by the same limit as startDeadlineMs. An error thrown by the
// engine itself passes through unchanged; only running out of time becomes MediaOpenTimeout.
QCoro::Task<> PlayerStartSequence::openPlayerMedia(Media media, bool play)
{
    const std::chrono::seconds timeout = StreamEngineOptions::openTimeout(m_screen.fields().currentChannel.isLive());
    console(QStringLiteral("[Player] Opening %1 (libmpv, %2s)")
                .arg(SensitiveDataRedactor::redactUrl(media.url))
                .arg(timeout.count()));
    const std::optional<bool> opened = co_await within(openMedia(&m_screen.player(), media, play), m_screen.clock(), timeout);
    if (!opened)
        throw MediaOpenTimeout(timeout);
}

std::optional<qint64> PlayerStartSequence::cacheProfileId() const
{
    // The screen's own profile id is text and counts only if it is a positive number: "7" gives 7,
    // while "abc" or "0" falls back to the environment's active profile. No positive id at all
    // gives nullopt, and the cache is then left alone.
    if (const std::optional<QString> &active = m_screen.fields().activeProfileId) {
        bool ok = false;
        const qint64 id = active->toLongLong(&ok);
        if (ok && id > 0)
            return id;
    }
    const qint64 id = m_screen.services().environment ? m_screen.services().environment->activeProfileIdInt() : 0;
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// Returns the stored address for this item, or nothing when the cache is bypassed, a local address
// is used, the item is not eligible or no valid entry is found. A lookup that fails or takes too
// long is logged and also counts as nothing, so the cache cannot fail an attempt.
QCoro::Task<std::optional<PlayerStartSequence::CacheContext>>
PlayerStartSequence::loadPlaybackStreamCache(PlayerStartOptions options, bool localOrOverride)
{
    const Channel channel = m_screen.fields().currentChannel;
    const std::optional<qint64> profileId = cacheProfileId();
    PlaybackStreamCacheRepository *repository = m_screen.services().streamCache;
    if (options.bypassPlaybackCache || localOrOverride || !repository || !profileId ||
        !PlaybackStreamCachePolicy::isEligible(channel.duration, channel.itemType, channel.streamUrl))
        co_return std::nullopt;
    const QString key = PlaybackStreamCachePolicy::cacheKeyFor(channel.episodeId, channel.itemType, channel.seriesId,
                                                               channel.streamUrl, channel.tmdbId);
    try {
        // Two layers with different meanings: the outer optional is empty when the lookup ran out
        // of time, the inner one when the repository had no valid entry.
        const QDateTime now = m_screen.clock().now();
        const std::optional<std::optional<CachedPlaybackStreamConfig>> entry =
            co_await within(repository->getValid(key, now, *profileId, channel.streamUrl), m_screen.clock(), kCacheLookupBound);
        // Caught by the handler just below, so a slow lookup is logged in the same way as a failed
        // one.
        if (!entry)
            throw std::runtime_error("lookup took longer than 800 ms");
        if (!*entry)
            co_return std::nullopt;
        co_return CacheContext{*profileId, key, **entry};
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("Playback stream cache lookup failed"),
                              QStringLiteral("cacheKey=") + key, std::current_exception());
    }
    co_return std::nullopt;
}

void PlayerStartSequence::savePlaybackStreamCache(const std::optional<CacheContext> &context, RequestHeaders headers,
                                                  QString openedUrl)
{
    const Channel channel = m_screen.fields().currentChannel;
    const std::optional<qint64> profileId = cacheProfileId();
    PlaybackStreamCacheRepository *repository = m_screen.services().streamCache;
    // The address really opened is the one checked for a token, since a redirect can lead to a
    // tokenized address from a plain one.
    if (!repository || !profileId || PlaybackStreamCachePolicy::isTokenizedUrl(openedUrl) ||
        !PlaybackStreamCachePolicy::isEligible(channel.duration, channel.itemType, channel.streamUrl))
        return;
    // Session cookies stay out of the file: a cached address opens with the other headers only.
    headers.removeIf([](const auto &header) { return header.first.compare(QLatin1String("Cookie"), Qt::CaseInsensitive) == 0; });
    // Built from the same fields as in loadPlaybackStreamCache. A change to only one of them would
    // leave entries that no lookup finds.
    const QString key = PlaybackStreamCachePolicy::cacheKeyFor(channel.episodeId, channel.itemType, channel.seriesId,
                                                               channel.streamUrl, channel.tmdbId);
    const std::optional<QString> mime =
        context && context->entry.mimeType ? context->entry.mimeType : PlaybackStreamCachePolicy::inferMimeType(openedUrl);
    // The preference for software decoding carries over: once an entry holds it, each save made
    // after opening from that entry writes it again.
    const bool software = m_screen.fields().useSoftwareDecoder || (context && context->entry.preferSoftwareDecoder);
    // Nothing is captured and all values come as parameters, so the coroutine owns its copies
    // after this method has returned.
    const auto save = [](PlaybackStreamCacheRepository *repository, QString key, PlaybackHeaders headers,
                         std::optional<QString> mime, QDateTime now, QString openedUrl, bool software, qint64 profileId,
                         QString sourceUrl) -> QCoro::Task<> {
        try {
            const QString backend = QString::fromLatin1(kBackendIdentifier);
            co_await repository->save(backend, key, headers, mime, now, openedUrl, software, profileId, sourceUrl);
        } catch (...) {
            diagnostics().warning(kCategory, QStringLiteral("Playback stream cache save failed"),
                                  QStringLiteral("cacheKey=") + key, std::current_exception());
        }
    };
    // Not awaited: a QCoro task starts at once and runs on after its handle is dropped. No caller
    // would see an exception, which is why the lambda catches its own.
    save(repository, key, headers, mime, m_screen.clock().now(), openedUrl, software, *profileId, channel.streamUrl);
}

// A failed removal is only logged, since the attempt that follows bypasses the cache anyway.
QCoro::Task<> PlayerStartSequence::deletePlaybackStreamCache(PlaybackStreamCacheRepository *repository, CacheContext context)
{
    try {
        co_await repository->deleteEntry(context.key, context.profileId);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("Playback stream cache purge failed"),
                              QStringLiteral("cacheKey=%1 reason=open error").arg(context.key), std::current_exception());
    }
}

// Asks in turn the values remembered by this screen, the playlist's own setting, the preferences
// and the built-in last resort. An empty result means that the screen went away during the lookup,
// so callers check their attempt before they use it.
QCoro::Task<QString> PlayerStartSequence::resolveUserAgent()
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    const PlayerServices services = m_screen.services();
    PlayerScreenFields &fields = m_screen.fields();
    const qint64 playlistId = fields.currentChannel.playlistId;
    if (const auto it = fields.resolvedUserAgents.constFind(playlistId); it != fields.resolvedUserAgents.constEnd())
        co_return QString(*it);
    if (PlaylistRepository *playlists = services.playlists) {
        try {
            const std::optional<Playlist> playlist = co_await playlists->getPlaylistById(playlistId);
            if (!self)
                co_return QString();
            if (playlist) {
                const QString type = playlist->type.trimmed().toLower();
                // A side result of the same playlist read: resolveProviderKind finds the kind in
                // the fields and saves itself a lookup.
                if (!type.isEmpty())
                    fields.providerKind = type;
                const QString agent = playlist->userAgent.trimmed();
                if (!agent.isEmpty()) {
                    // Only an agent set on the playlist is remembered. The fallbacks below are
                    // worked out at each call, so a changed preference is picked up.
                    fields.resolvedUserAgents.insert(playlistId, agent);
                    co_return agent;
                }
            }
        } catch (...) {
        }
    }
    // Reached also when the playlist lookup threw; such an error does not stop playback.
    if (const PreferencesStore *preferences = services.preferences)
        co_return UserAgentResolver::resolve(*preferences, std::nullopt, QString::fromLatin1(UserAgentResolver::kLastResort));
    co_return QString::fromLatin1(UserAgentResolver::kLastResort);
}

// Returns the kind in lower case, from the fields if known and otherwise from the playlist.
QCoro::Task<QString> PlayerStartSequence::resolveProviderKind()
{
    PlayerScreenFields &fields = m_screen.fields();
    const QString known = fields.providerKind.value_or(QString()).trimmed().toLower();
    if (!known.isEmpty())
        co_return known;
    if (PlaylistRepository *playlists = m_screen.services().playlists) {
        try {
            const QPointer<EnginePlayerScreenState> self = m_screen.guard();
            const std::optional<Playlist> playlist = co_await playlists->getPlaylistById(fields.currentChannel.playlistId);
            const QString type = playlist ? playlist->type.trimmed().toLower() : QString();
            // Tested before the write below, since fields belongs to a screen that may have gone
            // during the lookup.
            if (!self)
                co_return QString();
            if (!type.isEmpty()) {
                fields.providerKind = type;
                co_return type;
            }
        } catch (...) {
        }
    }
    // Not written to the fields, so the next attempt looks the playlist up again.
    co_return QStringLiteral("unknown");
}
