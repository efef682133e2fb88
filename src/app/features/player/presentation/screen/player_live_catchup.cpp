/*
 * Swaps a live stream for windows of the channel's archive and brings the screen back to live. An
 * open window consists of m_session and a currentChannel rewritten to the archive address, from
 * which liveChannel() can rebuild the live one. The position comes from the playing time that
 * tick() adds up, not from the engine's own position. Opening a window and reopening live both
 * hold isSwitchingChannel and end in finishSwitch(), which then starts a postponed return to live
 * or a queued zap. For the timeline, refresh() turns this state into slider values and texts.
 */
#include "features/player/presentation/screen/player_live_catchup.h"

#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "core/utils/catchup_utils.h"
#include "core/utils/clock.h"
#include "domain/live/live_channel_keys.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/player/data/catchup/xtream_replay_repository.h"
#include "features/player/domain/controls/player_time_format.h"
#include "features/player/domain/live_catchup_timeline.h"
#include "features/player/domain/playable_item.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/presentation/screen/player_recovery.h"
#include "features/player/presentation/screen/player_start_sequence.h"
#include "features/player/presentation/screen/player_zapping.h"

namespace {

const QString kCategory = QStringLiteral("PLAYER");

// An empty id is passed as no id at all; either of the two ids yielding a key is enough.
bool hasGuideKey(const Channel &channel)
{
    const auto key = [](const QString &id) { return id.isEmpty() ? std::nullopt : std::optional<QString>(id); };
    return liveChannelEpgKey(key(channel.epgChannelId)).has_value() || liveChannelEpgKey(key(channel.tvgId)).has_value();
}

// Builds the channel for a new address. ChannelPlayback starts out blank, so the values that must
// survive are copied over one by one; a null start and zone produce the live form.
Channel withPlayback(const Channel &channel, const QString &url, const QDateTime &start, const QString &zone)
{
    Channel copy = channel;
    copy.streamUrl = url;
    ChannelPlayback playback;
    playback.localPlaybackPath = channel.localPlaybackPath();
    playback.replayProgramStart = start;
    playback.replayProgramEnd = channel.replayProgramEnd();
    playback.replayTimeZone = zone;
    playback.replayLiveUrl = channel.replayLiveUrl();
    playback.replayStreamId = channel.replayStreamId();
    return copy.withPlayback(playback);
}

} // namespace

PlayerLiveCatchup::PlayerLiveCatchup(EnginePlayerScreenState &screen) : m_screen(screen) {}

PlayerLiveCatchup::~PlayerLiveCatchup() = default;

// Ends the window clock only; the session and the rewritten channel stay as they are.
void PlayerLiveCatchup::stop()
{
    m_watchdog.reset();
}

// An open window keeps this true whatever the other conditions say. Without one, the stream must
// be ready, live, not a local file, advertise an archive and not have failed before. Failures are
// kept by stream address, so a quality version with another address can still be tried.
bool PlayerLiveCatchup::canRewindThroughCatchup() const
{
    if (m_session)
        return true;
    const Channel &channel = m_screen.fields().currentChannel;
    return m_screen.fields().isPlaybackTargetReady && channel.isLive() &&
           playableKindOf(channel) == PlayableItemKind::live && channel.localPlaybackPath().isEmpty() &&
           CatchupUtils::channelAdvertisesCatchup(channel) && !m_failedStreams.contains(channel.streamUrl);
}

// While a window is open currentChannel carries the archive address, so the live address is taken
// from the session and the replay start and zone are cleared.
Channel PlayerLiveCatchup::liveChannel() const
{
    const Channel &channel = m_screen.fields().currentChannel;
    if (!m_session)
        return channel;
    return withPlayback(channel, m_session->liveStreamUrl, QDateTime(), QString());
}

// Prefers the channel itself, then the first quality version with a guide key. If none has one,
// the channel's own id is returned, so there is always an id to look up.
qint64 PlayerLiveCatchup::programmeChannelId() const
{
    const Channel &channel = m_screen.fields().currentChannel;
    if (hasGuideKey(channel))
        return channel.id;
    for (const Channel &version : m_screen.fields().qualityVariants)
        if (hasGuideKey(version))
            return version.id;
    return channel.id;
}

// A missing guide, a failed lookup and a channel without an entry all give an empty result, so a
// guide problem doesn't stop a window from opening. A profile id of 0 is passed on as no profile.
QCoro::Task<std::optional<NowNextPair>> PlayerLiveCatchup::pairAt(QDateTime instant)
{
    EpgRepository *guide = m_screen.services().guide;
    const qint64 profile = m_screen.services().environment ? m_screen.services().environment->activeProfileIdInt() : 0;
    if (!guide)
        co_return std::nullopt;
    try {
        const qint64 channelId = programmeChannelId();
        const QSet<qint64> ids{channelId};
        const std::optional<qint64> profileId = profile > 0 ? std::optional<qint64>(profile) : std::nullopt;
        const std::optional<QDateTime> at = instant.toLocalTime();
        const QHash<qint64, NowNextPair> pairs = co_await guide->getNowNextForChannels(ids, profileId, at);
        if (const auto it = pairs.constFind(channelId); it != pairs.constEnd())
            co_return *it;
    } catch (...) {
    }
    co_return std::nullopt;
}

// Failures give a null string, which switchToLiveCatchupWindow() reads as not known yet and asks
// for again at the next window.
QCoro::Task<QString> PlayerLiveCatchup::providerTimeZone(Channel live)
{
    XtreamReplayRepository *replay = m_screen.services().xtreamReplay;
    const qint64 profile = m_screen.services().environment ? m_screen.services().environment->activeProfileIdInt() : 0;
    if (!replay)
        co_return QString();
    try {
        co_return (co_await replay->providerTimeZone(live, profile)).value_or(QString());
    } catch (...) {
    }
    co_return QString();
}

// Prepares a window without starting playback: on true, the session and currentChannel point at
// the archive and the caller must start the player. On false, an earlier session is left as it
// was.
QCoro::Task<bool> PlayerLiveCatchup::switchToLiveCatchupWindow(QDateTime target)
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    const Channel live = liveChannel();
    const QDateTime start = LiveCatchupTimeline::floorToMinute(target);
    // Copied before the waits, since the session can change while the guide and the provider are
    // being asked.
    const std::optional<LiveCatchupSession> previous = m_session;
    const std::optional<NowNextPair> pair = co_await pairAt(start);
    if (!self)
        co_return false;
    const std::optional<Program> programme = pair ? pair->now : std::nullopt;
    QString zone = previous ? previous->timeZone : QString();
    if (zone.isNull()) {
        zone = co_await providerTimeZone(live);
        if (!self)
            co_return false;
    }
    // The user may have zapped or left during the waits; going on would put the old channel's
    // archive over the new channel.
    if (!m_screen.mounted() || m_screen.fields().isLeaving || m_screen.fields().currentChannel.id != live.id)
        co_return false;
    const QDateTime end = LiveCatchupTimeline::windowEnd(
        start, programme ? std::optional<QDateTime>(programme->end.toUTC()) : std::nullopt);
    const std::optional<QString> url = CatchupUtils::liveCatchupUrl(live, start, zone, end, m_screen.clock());
    // Without an address the stream is remembered as failed, which withdraws rewinding for it
    // unless a window is already open.
    if (!url) {
        m_failedStreams.insert(live.streamUrl);
        m_screen.showSnackBar(QStringLiteral("warning"), m_screen.l10n().liveCatchupNotResponding());
        m_screen.rebuild();
        emit changed();
        co_return false;
    }
    // Must come before startWindowClock(), which clears m_reachedAt. Opened from live this becomes
    // false; opened from a window that has played it becomes true, and a later failure then
    // doesn't mark the stream as failed.
    m_hasPlayed = previous && (m_hasPlayed || m_reachedAt);
    m_session = LiveCatchupSession{live.id, live.streamUrl, start, end, zone};
    // When the guide has no answer the earlier programme is kept; syncProgramme() looks again once
    // the position lies outside it.
    if (programme) {
        m_programme = pair;
        m_programmeMissingAt.reset();
    }
    startWindowClock();
    m_livePausedAt.reset();
    m_scrubTarget.reset();
    m_screen.fields().currentChannel = withPlayback(live, *url, start, zone);
    diagnostics().debug(kCategory, QStringLiteral("[LiveCatchup] Opening %1 -> %2 (%3)")
                                       .arg(start.toString(Qt::ISODate), end.toString(Qt::ISODate),
                                            SensitiveDataRedactor::redactUrl(*url)));
    PlayerScreenFields &fields = m_screen.fields();
    fields.isLoading = true;
    fields.errorMessage.reset();
    fields.serverErrorKind.reset();
    m_screen.rebuild();
    emit changed();
    co_return true;
}

// Opens a window and starts the player on it. Requests made during another switch are dropped, not
// queued.
QCoro::Task<> PlayerLiveCatchup::openLiveCatchupAt(QDateTime target)
{
    PlayerScreenFields &fields = m_screen.fields();
    if (!canRewindThroughCatchup() || fields.isLeaving || fields.isSwitchingChannel || fields.isSwitchingQuality)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    fields.isSwitchingChannel = true;
    std::exception_ptr failure;
    try {
        if (co_await switchToLiveCatchupWindow(target) && self) {
            const PlayerStartOptions options;
            co_await m_screen.startSequence().initializePlayer(options);
            if (self)
                checkLiveCatchupStarted();
        }
    } catch (...) {
        // Kept until finishSwitch() has run; otherwise isSwitchingChannel would stay set and block
        // later seeks and returns to live.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    finishSwitch();
    if (failure)
        std::rethrow_exception(failure);
}

// Closes a switch and starts what was postponed during it. A pending return to live goes first and
// leaves queuedZapIndex untouched; reopenLive() ends here again and then picks up the zap.
void PlayerLiveCatchup::finishSwitch()
{
    PlayerScreenFields &fields = m_screen.fields();
    fields.isSwitchingChannel = false;
    m_screen.rebuild();
    if (m_fallbackPending) {
        runDetached(runFallback(), QStringLiteral("Return to live failed"));
        return;
    }
    // Taking the index out empties the queue, so the zap runs once; an index equal to the current
    // channel is discarded.
    const std::optional<int> queued = std::exchange(fields.queuedZapIndex, std::nullopt);
    if (m_screen.mounted() && queued && *queued != fields.currentChannelIndex)
        runDetached(m_screen.zapping().loadChannelAtIndex(*queued), QStringLiteral("Zap failed"));
}

// Gives up only when the attempt never played and shows an error, and while recovery is neither
// retrying another start format nor diagnosing, since either may still settle the matter.
void PlayerLiveCatchup::checkLiveCatchupStarted()
{
    const PlayerScreenFields &fields = m_screen.fields();
    if (m_session && !m_screen.startSequence().currentAttemptHasPlayed() && fields.errorMessage &&
        !m_screen.recovery().isRetryingCatchupStartFormat() && !m_screen.recovery().isDiagnosingCatchup())
        abandonLiveCatchup();
}

// Starts the count for a new window. With no previous tick or engine position, the first tick only
// records values and adds no time.
void PlayerLiveCatchup::startWindowClock()
{
    m_played = std::chrono::milliseconds(0);
    m_lastTickAt.reset();
    m_lastEnginePosition.reset();
    m_reachedAt.reset();
    if (!m_watchdog)
        m_watchdog = m_screen.clock().startTimer(kWindowClockPeriod, [this] { tick(); });
}

void PlayerLiveCatchup::stopWatchdog()
{
    m_watchdog.reset();
    m_lastTickAt.reset();
}

// Adds the clock time since the last tick, provided playback moved. The engine position serves
// only as proof of movement: ticks 520 ms apart add 520 ms, however far that position jumped.
void PlayerLiveCatchup::tick()
{
    m_watchdog.reset();
    if (!m_session) {
        stopWatchdog();
        return;
    }
    m_watchdog = m_screen.clock().startTimer(kWindowClockPeriod, [this] { tick(); });
    const QDateTime now = m_screen.clock().now();
    const PlayerState state = m_screen.player().state();
    // Stored on ticks that add nothing too, so a pause or a spell of buffering isn't counted in
    // one lump when playback resumes.
    const std::optional<QDateTime> previousTick = std::exchange(m_lastTickAt, now);
    const std::optional<std::chrono::milliseconds> previousPosition = std::exchange(m_lastEnginePosition, state.position);
    const PlayerScreenFields &fields = m_screen.fields();
    if (!previousTick || !previousPosition || *previousPosition == state.position || !state.playing || state.buffering ||
        fields.isLoading || fields.errorMessage)
        return;
    m_played += std::chrono::milliseconds(previousTick->msecsTo(now));
    m_reachedAt = m_session->instantAt(m_played);
}

// Called when a window's stream has ended. It opens the next window from the position reached, or
// returns to live when no further window is due.
QCoro::Task<> PlayerLiveCatchup::continueLiveCatchupAfterWindow()
{
    const PlayerScreenFields &fields = m_screen.fields();
    if (!m_session || fields.isLeaving || fields.isSwitchingChannel)
        co_return;
    // An end this early counts as a stream that doesn't work: 9.5 s of play leads back to live, 10
    // s goes on to the next window. Without this, a broken archive could open window after window.
    if (m_played < kMinimumPlayOfWindow) {
        abandonLiveCatchup();
        co_return;
    }
    const QDateTime now = m_screen.clock().now();
    const QDateTime position = m_session->instantAt(m_played);
    if (const std::optional<QDateTime> next = LiveCatchupTimeline::nextWindowStart(now, position, m_session->windowEnd)) {
        const QDateTime start = *next;
        co_await openLiveCatchupAt(start);
        co_return;
    }
    m_screen.showSnackBar(QStringLiteral("info"), m_screen.l10n().liveCatchupCaughtUp());
    co_await returnLiveCatchupToLive();
}

// Rewrites the session and channel to resume at the minute reached, without starting the player.
// Up to a minute is heard again: having reached 20:14:37, the new window starts at 20:14:00.
void PlayerLiveCatchup::reanchorLiveCatchup()
{
    if (!m_session)
        return;
    const QDateTime now = m_screen.clock().now();
    // When nothing has played yet, the same window start is used again.
    const QDateTime reached = m_reachedAt.value_or(m_session->windowStart);
    if (LiveCatchupTimeline::isLive(reached, now)) {
        leave();
        return;
    }
    const QDateTime start = LiveCatchupTimeline::floorToMinute(reached);
    const QDateTime end = LiveCatchupTimeline::windowEnd(start, m_session->windowEnd);
    diagnostics().debug(kCategory, QStringLiteral("[LiveCatchup] Reopening %1 (minute reached)").arg(start.toString(Qt::ISODate)));
    const Channel live = liveChannel();
    const std::optional<QString> url = CatchupUtils::liveCatchupUrl(live, start, m_session->timeZone, end, m_screen.clock());
    if (!url) {
        leave();
        return;
    }
    // Has to precede startWindowClock(), which would erase the evidence that the window played.
    m_hasPlayed = m_hasPlayed || m_reachedAt.has_value();
    const QString zone = m_session->timeZone;
    m_session = LiveCatchupSession{m_session->channelId, m_session->liveStreamUrl, start, end, zone};
    startWindowClock();
    m_screen.fields().currentChannel = withPlayback(live, *url, start, zone);
    emit changed();
}

// Marks a return to live and tells the user why. During a channel switch only the mark is set and
// finishSwitch() acts on it; a second call while the mark stands does nothing.
void PlayerLiveCatchup::abandonLiveCatchup()
{
    if (!m_session || m_fallbackPending)
        return;
    const bool played = m_hasPlayed || m_reachedAt.has_value();
    diagnostics().debug(kCategory, QStringLiteral("[LiveCatchup] Back to live (played: %1)")
                                       .arg(played ? QStringLiteral("true") : QStringLiteral("false")));
    // Only a stream that never played is ruled out for later rewinding; one that broke off midway
    // may be tried again.
    if (!played)
        m_failedStreams.insert(m_session->liveStreamUrl);
    m_fallbackPending = true;
    m_screen.showSnackBar(QStringLiteral("info"), played ? m_screen.l10n().liveCatchupReturnedToLive()
                                                         : m_screen.l10n().liveCatchupNotResponding());
    const PlayerScreenFields &fields = m_screen.fields();
    if (!fields.isSwitchingChannel && !fields.isSwitchingQuality)
        runDetached(runFallback(), QStringLiteral("Return to live failed"));
}

// The mark is cleared first, so it is used up even when the screen is leaving or the window has
// closed in the meantime.
QCoro::Task<> PlayerLiveCatchup::runFallback()
{
    if (!m_fallbackPending)
        co_return;
    m_fallbackPending = false;
    PlayerScreenFields &fields = m_screen.fields();
    if (!m_screen.mounted() || fields.isLeaving || !m_session)
        co_return;
    co_await reopenLive();
}

// Also serves a paused live stream with no window, which has to be reopened to catch up with the
// present.
QCoro::Task<> PlayerLiveCatchup::returnLiveCatchupToLive()
{
    PlayerScreenFields &fields = m_screen.fields();
    if ((!m_session && !m_livePausedAt) || fields.isLeaving || fields.isSwitchingChannel || fields.isSwitchingQuality)
        co_return;
    co_await reopenLive();
}

QCoro::Task<> PlayerLiveCatchup::reopenLive()
{
    PlayerScreenFields &fields = m_screen.fields();
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    fields.isSwitchingChannel = true;
    // Must run before the player starts, because it puts the live address back into
    // currentChannel.
    leave();
    fields.isLoading = true;
    fields.errorMessage.reset();
    fields.serverErrorKind.reset();
    m_screen.rebuild();
    std::exception_ptr failure;
    try {
        const PlayerStartOptions options;
        co_await m_screen.startSequence().initializePlayer(options);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    finishSwitch();
    if (failure)
        std::rethrow_exception(failure);
}

// Drops the window and the pause without starting playback; callers decide whether to open the
// live stream.
void PlayerLiveCatchup::leave()
{
    const bool hadWindow = m_session.has_value();
    // Read before the session is reset, since the live address is held there while a window is
    // open.
    const Channel live = liveChannel();
    m_session.reset();
    stopWatchdog();
    m_reachedAt.reset();
    m_livePausedAt.reset();
    m_scrubTarget.reset();
    if (hadWindow)
        m_screen.fields().currentChannel = live;
    emit changed();
}

// An empty destination from the timeline means live.
QCoro::Task<> PlayerLiveCatchup::seekLiveCatchupTo(QDateTime target)
{
    const QDateTime now = m_screen.clock().now();
    const QDateTime position = positionAt(now);
    const std::optional<QDateTime> destination = LiveCatchupTimeline::seekTarget(position, now, target);
    if (!destination) {
        co_await returnLiveCatchupToLive();
        co_return;
    }
    // Windows start on whole minutes, so a target within the current minute would only replay it:
    // from 20:14:50 to 20:14:20 nothing is reopened.
    if (m_session && LiveCatchupTimeline::floorToMinute(*destination) == LiveCatchupTimeline::floorToMinute(position))
        co_return;
    const QDateTime start = *destination;
    co_await openLiveCatchupAt(start);
}

bool PlayerLiveCatchup::canRestartLiveProgramme(const QDateTime &now) const
{
    if (!m_programme || !m_programme->now || !canRewindThroughCatchup())
        return false;
    const std::optional<qint64> days = liveChannel().catchupDays;
    // A missing or non-positive number of archive days is passed on as 0.
    return LiveCatchupTimeline::canRestart(now, m_programme->now->start, days && *days >= 1 ? int(*days) : 0);
}

QCoro::Task<> PlayerLiveCatchup::restartLiveProgramme()
{
    if (!m_programme || !m_programme->now)
        co_return;
    const QDateTime start = m_programme->now->start;
    co_await openLiveCatchupAt(start);
}

// Remembers when live was paused, so the timeline can show the growing delay. Only the first pause
// counts, and only after the stream has really played; with a window open the session already
// gives the position.
void PlayerLiveCatchup::noteLiveCatchupPause()
{
    const PlayerScreenFields &fields = m_screen.fields();
    if (m_session || m_livePausedAt || fields.isLoading || fields.errorMessage ||
        !m_screen.startSequence().currentAttemptHasPlayed())
        return;
    if (!m_screen.player().state().buffering && canRewindThroughCatchup()) {
        m_livePausedAt = m_screen.clock().now();
        emit changed();
    }
}

// Brings this state in line after currentChannel was changed elsewhere. The session survives only
// if the channel has the same id and still carries an address other than the live one. Unlike
// leave(), it doesn't write to currentChannel, which already holds the new target.
void PlayerLiveCatchup::syncLiveCatchupTarget()
{
    const Channel &channel = m_screen.fields().currentChannel;
    if (m_session && !(channel.id == m_session->channelId && channel.isLive() &&
                       channel.streamUrl != m_session->liveStreamUrl)) {
        m_session.reset();
        m_reachedAt.reset();
    }
    m_livePausedAt.reset();
    if (!m_session) {
        stopWatchdog();
        m_programme.reset();
        m_programmeMissingAt.reset();
    }
    emit changed();
}

// An open window wins over a pause, and a pause over the present; a paused live position therefore
// stands still while now moves on.
QDateTime PlayerLiveCatchup::positionAt(const QDateTime &now) const
{
    if (m_session)
        return m_session->instantAt(m_played);
    if (m_livePausedAt)
        return *m_livePausedAt;
    return now;
}

// While the slider is being dragged the dragged time is shown, although playback hasn't moved.
QDateTime PlayerLiveCatchup::shownAt(const QDateTime &now) const
{
    return m_scrubTarget.value_or(positionAt(now));
}

QDateTime PlayerLiveCatchup::barStart(const QDateTime &now, const QDateTime &position) const
{
    std::optional<QDateTime> reference;
    // The programme's start anchors the bar only when the position isn't before it; a position
    // earlier than that would fall off the bar's left end.
    if (m_programme && m_programme->now && !(position < m_programme->now->start))
        reference = m_programme->now->start;
    return LiveCatchupTimeline::barStart(now, position, reference);
}

// Called on each refresh, so it limits itself: no lookup while the position is inside the known
// programme, none while one is running, and a pause after an empty answer.
void PlayerLiveCatchup::syncProgramme(const QDateTime &position)
{
    // The end is exclusive: a programme from 20:00 to 20:30 no longer covers 20:30:00 and is
    // looked up again.
    if (m_programme && m_programme->now && !(position < m_programme->now->start) && position < m_programme->now->end)
        return;
    if (m_programmeLoading)
        return;
    const QDateTime now = m_screen.clock().now();
    if ((!m_programme || !m_programme->now) && m_programmeMissingAt &&
        m_programmeMissingAt->secsTo(now) < kProgrammeLookupPause.count())
        return;
    m_programmeLoading = true;
    // Everything is passed as parameters, which the coroutine keeps in its own frame. Captures
    // would live in the lambda object, which is gone once this method returns.
    const auto lookup = [](PlayerLiveCatchup *self, QPointer<EnginePlayerScreenState> guard, QDateTime position) -> QCoro::Task<> {
        const std::optional<NowNextPair> pair = co_await self->pairAt(position);
        // Tested before self is used, because the lookup can outlast the screen.
        if (!guard)
            co_return;
        self->m_programmeLoading = false;
        self->m_programme = pair;
        if (!pair || !pair->now)
            self->m_programmeMissingAt = self->m_screen.clock().now();
        else
            self->m_programmeMissingAt.reset();
        emit self->changed();
    };
    runDetached(lookup(this, m_screen.guard(), position), QStringLiteral("Catch-up programme lookup failed"));
}

// A delay of up to 3 s still shows the live badge, so small lags don't make the text flicker; 90 s
// behind shows a minus sign and the duration.
QString PlayerLiveCatchup::delayTextFor(const QDateTime &now, const QDateTime &shown) const
{
    const qint64 delayMs = shown.msecsTo(now);
    if (behindLive() && delayMs > std::chrono::milliseconds(kBehindThreshold).count())
        return QStringLiteral("−") + PlayerTimeFormat::formatDuration(std::chrono::milliseconds(delayMs));
    return QStringLiteral("● ") + m_screen.l10n().liveBadgeLabel();
}

void PlayerLiveCatchup::refresh()
{
    const QDateTime now = m_screen.clock().now();
    const QDateTime position = positionAt(now);
    if (canRewindThroughCatchup())
        syncProgramme(position);
    const QDateTime shown = shownAt(now);
    // Set before the slider values, which are offsets from it, and kept for scrub(), which
    // converts them back. With a bar from 20:00, now 20:30 and 20:20 shown, the maximum is 1800
    // and the value 1200.
    m_barStart = barStart(now, position);
    const qint64 span = std::max<qint64>(0, m_barStart.msecsTo(now));
    const qint64 value = std::clamp<qint64>(m_barStart.msecsTo(shown), 0, span);
    // An empty span still gets a maximum of 1, so the slider has a range.
    m_sliderMaximum = span > 0 ? double(span) / 1000.0 : 1;
    m_sliderValue = double(value) / 1000.0;
    m_barStartText = PlayerTimeFormat::formatClockTime(m_barStart);
    m_nowText = PlayerTimeFormat::formatClockTime(now);
    m_statusText = canRewindThroughCatchup() ? delayTextFor(now, shown)
                                             : QStringLiteral("● ") + m_screen.l10n().liveBadgeLabel();
    m_restartVisible = canRestartLiveProgramme(now);
    emit changed();
}

// Moves only the shown time; the seek waits for endScrub(). With the bar starting at 20:00:00, 750
// seconds give 20:12:30.
void PlayerLiveCatchup::scrub(double seconds)
{
    m_scrubTarget = m_barStart.addMSecs(qint64(std::llround(seconds * 1000)));
    m_screen.controls().startHideControlsTimer();
    refresh();
}

void PlayerLiveCatchup::endScrub()
{
    // Taken out before the seek, so a second call without a new drag seeks nowhere.
    const std::optional<QDateTime> target = std::exchange(m_scrubTarget, std::nullopt);
    if (target)
        runDetached(seekLiveCatchupTo(*target), QStringLiteral("Catch-up seek failed"));
    refresh();
}

// Counts from the playback position, not from the dragged time. A step of 60 s is enough to leave
// the current minute, which seekLiveCatchupTo() would otherwise ignore.
void PlayerLiveCatchup::stepBack()
{
    m_screen.controls().startHideControlsTimer();
    runDetached(seekLiveCatchupTo(positionAt(m_screen.clock().now()).addSecs(-kStep.count())),
                QStringLiteral("Catch-up seek failed"));
}

// Goes through the same seek as a step back, so a step that arrives at the present ends in the
// live stream and not in a new window.
void PlayerLiveCatchup::stepForward()
{
    m_screen.controls().startHideControlsTimer();
    runDetached(seekLiveCatchupTo(positionAt(m_screen.clock().now()).addSecs(kStep.count())),
                QStringLiteral("Catch-up seek failed"));
}

void PlayerLiveCatchup::restart()
{
    m_screen.controls().startHideControlsTimer();
    runDetached(restartLiveProgramme(), QStringLiteral("Programme restart failed"));
}

void PlayerLiveCatchup::goLive()
{
    // Already live and not paused: reopening would only interrupt the picture.
    if (!m_session && !m_livePausedAt)
        return;
    m_screen.controls().startHideControlsTimer();
    runDetached(returnLiveCatchupToLive(), QStringLiteral("Return to live failed"));
}
