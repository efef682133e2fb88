/*
 * Turns user actions into engine and window calls, and turns engine signals into the values the
 * view binds to. The entry points for the view start coroutines detached, and most of them restart
 * the hide timer, so the overlay stays up while the user is active. Overlay, full screen, display
 * mode, volume and touch-seek changes are announced by changed(), playback values by
 * transportChanged(). followPlayer() has to run for a new engine before the transport values mean
 * anything. Code that resumes after waiting on the engine first checks a guard on the screen,
 * which may be gone by then.
 */
#include "features/player/presentation/screen/player_controls.h"

#include "core/services/desktop_window_control.h"
#include "core/services/diagnostics_service.h"
#include "core/services/display_keep_awake.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "core/utils/clock.h"
#include "features/player/domain/controls/player_seek_rules.h"
#include "features/player/domain/controls/player_time_format.h"
#include "features/player/domain/live_catchup_timeline.h"
#include "features/player/playback/playback_ui_streams.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_live_catchup.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kCategory = QStringLiteral("PLAYER");

void console(const QString &line)
{
    diagnostics().debug(kCategory, line);
}

} // namespace

// Nothing is connected to an engine here; the transport values stay at their defaults until
// followPlayer() runs.
PlayerControls::PlayerControls(EnginePlayerScreenState &screen)
    : m_screen(screen)
    , m_window(std::make_unique<DesktopWindowControl>())
    , m_keepAwake(std::make_unique<DisplayKeepAwake>())
{
}

// Disconnects by hand because the members are destroyed before the QObject base cuts its
// connections: a signal arriving in between would run a lambda that writes to destroyed members.
PlayerControls::~PlayerControls()
{
    for (const QMetaObject::Connection &connection : m_connections)
        QObject::disconnect(connection);
}

// Safe to call again for the same or another engine: old connections go first, then the old
// streams, and without a player the method stops there, leaving the last transport values in
// place.
void PlayerControls::followPlayer()
{
    // The exchange empties the member list before the loop, so the new connections below start
    // from a clean list.
    for (const QMetaObject::Connection &connection : std::exchange(m_connections, {}))
        QObject::disconnect(connection);
    m_streams.reset();
    if (!m_screen.hasPlayer())
        return;
    Player &player = m_screen.player();
    m_streams = std::make_unique<PlaybackUiStreams>(player);
    // The signals report later changes, so the current state is copied in first; otherwise the
    // view would show the previous engine's values until each one changed. Position and buffer are
    // cut to whole seconds (12.9 s becomes 12), while the duration keeps its milliseconds.
    const PlayerState state = player.state();
    m_playing = state.playing;
    m_position = std::chrono::duration_cast<std::chrono::seconds>(state.position);
    m_buffer = std::chrono::duration_cast<std::chrono::seconds>(state.buffer);
    m_duration = state.duration;
    m_connections.push_back(connect(m_streams.get(), &PlaybackUiStreams::positionSeconds, this, [this](std::chrono::seconds value) {
        m_position = value;
        emit transportChanged();
    }));
    m_connections.push_back(connect(m_streams.get(), &PlaybackUiStreams::bufferSeconds, this, [this](std::chrono::seconds value) {
        m_buffer = value;
        emit transportChanged();
    }));
    m_connections.push_back(connect(&player.stream(), &PlayerStream::durationChanged, this, [this](std::chrono::milliseconds value) {
        m_duration = value;
        emit transportChanged();
    }));
    m_connections.push_back(connect(&player.stream(), &PlayerStream::playingChanged, this, [this](bool playing) {
        m_playing = playing;
        emit transportChanged();
    }));
    emit transportChanged();
}

// Drops the pending timers without doing what their callbacks would have done: the overlay flags
// and the touch-seek values keep their current state.
void PlayerControls::cancelTimers()
{
    m_hideTimer.reset();
    m_volumeOverlayTimer.reset();
    m_touchSeekTimer.reset();
}

int PlayerControls::displayMode() const
{
    return m_screen.fields().videoDisplayMode == VideoDisplayMode::stretch ? 1 : 0;
}

QString PlayerControls::displayModeLabel() const
{
    return VideoDisplayModes::label(m_screen.l10n(), m_screen.fields().videoDisplayMode);
}

// The seekable length, not the raw one, so the slider's range follows the same rule that limits a
// seek. Fractions are kept: 90500 ms gives 90.5.
double PlayerControls::durationSeconds() const
{
    const auto seekable = PlayerSeekRules::seekableDuration(m_duration, m_screen.isLive());
    return double(seekable.count()) / 1000.0;
}

// The stored buffer is taken as the amount loaded ahead of the position, so the two are added
// before the seek rules see them: position 60 s with 12 s of buffer asks about 72 s. The result is
// in whole seconds, and 0 when no progress is shown.
double PlayerControls::bufferedSeconds() const
{
    if (!showProgress())
        return 0;
    const std::chrono::milliseconds buffered = PlayerSeekRules::bufferedPosition(
        m_buffer + m_position, m_duration, m_screen.isLive(), std::chrono::milliseconds(m_position));
    return double(std::chrono::duration_cast<std::chrono::seconds>(buffered).count());
}

bool PlayerControls::showProgress() const
{
    return PlayerSeekRules::shouldShowProgressControls(m_duration, m_screen.isLive());
}

QString PlayerControls::elapsedText() const
{
    return PlayerTimeFormat::formatDuration(std::chrono::milliseconds(m_position));
}

QString PlayerControls::durationText() const
{
    return PlayerTimeFormat::formatDuration(PlayerSeekRules::seekableDuration(m_duration, m_screen.isLive()));
}

// Restarts the countdown from zero on each call. While the stream info or the live sheet is open
// no timer runs at all, so the controls stay until something calls this again after it closes.
void PlayerControls::startHideControlsTimer()
{
    m_hideTimer.reset();
    const PlayerScreenFields &fields = m_screen.fields();
    if (fields.isStreamInfoOpen || fields.isLiveSheetOpen)
        return;
    m_hideTimer = m_screen.clock().startTimer(kHideAfter, [this] {
        m_hideTimer.reset();
        const PlayerScreenFields &fields = m_screen.fields();
        // Checked again when the 5 s are over, because an error or the stream info may have
        // appeared meanwhile; the controls then stay visible and no new countdown starts.
        if (!m_screen.mounted() || fields.errorMessage || fields.isStreamInfoOpen)
            return;
        hideNow();
    });
}

void PlayerControls::cancelHideControlsTimer()
{
    m_hideTimer.reset();
}

// Shared by the timer and the tap. Unlike hiding by back, it leaves no timestamp, so a back press
// right afterwards is not ignored. Focus returns to the screen's key node after the next frame.
void PlayerControls::hideNow()
{
    m_visible = false;
    resetTvControlNavigationState();
    emit changed();
    requestKeyboardFocus(true);
}

// The state is reset only on the change from hidden to visible; a call while visible just extends
// the countdown and, if asked, moves the focus. Showing the overlay also forgets an earlier
// dismissal by back.
void PlayerControls::showControlsOverlay(bool focusPlayPause)
{
    if (!m_screen.mounted())
        return;
    if (!m_visible) {
        resetTvControlNavigationState();
        m_visible = true;
        m_dismissedByBackAt.reset();
        emit changed();
    }
    startHideControlsTimer();
    if (focusPlayPause)
        emit playPauseFocusRequested();
}

// Records when back hid the controls, which shouldIgnoreBackAfterControlsDismissal() measures
// against.
void PlayerControls::hideControlsFromBackNavigation()
{
    m_visible = false;
    resetTvControlNavigationState();
    m_dismissedByBackAt = m_screen.clock().now();
    m_hideTimer.reset();
    emit changed();
    requestKeyboardFocus(true);
}

void PlayerControls::hideFromTap()
{
    if (!m_visible)
        return;
    hideNow();
}

// Leaves the focus, the TV navigation flag and the dismissal time alone, unlike
// showControlsOverlay(): moving the pointer should not pull the focus to a button.
void PlayerControls::showFromHover()
{
    if (!m_visible) {
        m_visible = true;
        emit changed();
    }
    startHideControlsTimer();
}

// Keeps a quick second back press from leaving the player: with the controls hidden at 0 ms, a
// press at 599 ms is ignored and one at 600 ms counts.
bool PlayerControls::shouldIgnoreBackAfterControlsDismissal() const
{
    return m_dismissedByBackAt && m_dismissedByBackAt->msecsTo(m_screen.clock().now()) < 600;
}

void PlayerControls::requestKeyboardFocus(bool postFrame)
{
    emit keyboardFocusRequested(postFrame);
}

void PlayerControls::setKeepAwake(bool awake)
{
    m_keepAwake->setKeepAwake(awake);
}

QCoro::Task<> PlayerControls::togglePlayback()
{
    // A stream still starting is not paused: held back, it would never show that it started and would
    // end on the time-out card.
    if (!m_screen.hasPlayer() || m_screen.fields().isOpeningMedia)
        co_return;
    PlayerLiveCatchup &catchup = m_screen.catchup();
    const QDateTime now = m_screen.clock().now();
    // A live pause that has fallen behind the live edge continues from the paused moment through
    // catch-up instead of the live stream. It applies only while the player is still paused, no
    // catch-up session is running and the channel can be rewound; in the other cases the engine's
    // plain toggle below is used.
    if (catchup.livePausedAt() && !m_screen.player().state().playing && !catchup.session() &&
        catchup.canRewindThroughCatchup() && !LiveCatchupTimeline::isLive(*catchup.livePausedAt(), now)) {
        const QDateTime pausedAt = *catchup.livePausedAt();
        co_await catchup.openLiveCatchupAt(pausedAt);
        co_return;
    }
    co_await m_screen.player().playOrPause();
}

// The common path for slider, step, key and touch seeks. It reads the duration from the engine at
// this moment rather than the stored copy, and lets the seek rules bound the target or refuse it,
// in which case nothing happens.
QCoro::Task<> PlayerControls::seekPlayerTo(std::chrono::milliseconds target)
{
    if (!m_screen.hasPlayer())
        co_return;
    const std::chrono::milliseconds duration = m_screen.player().state().duration;
    const std::optional<std::chrono::seconds> position =
        PlayerSeekRules::seekTarget(target, PlayerSeekRules::seekableDuration(duration, m_screen.isLive()));
    if (!position)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    // Taken before the wait: if the channel changes during the seek, the position is still
    // recorded under the address it belongs to.
    const QString url = m_screen.fields().currentChannel.streamUrl;
    co_await m_screen.player().seek(*position);
    if (self)
        m_screen.fields().retryPosition.record(url, *position, true);
}

// Asks the window for its real state instead of trusting the stored flag. The flag changes only
// after the switch succeeded; a failure is logged here and does not reach the caller.
QCoro::Task<> PlayerControls::toggleFullscreen()
{
    try {
        const bool next = !m_window->isFullScreen();
        co_await setDesktopFullscreen(next);
        m_fullscreen = next;
        emit changed();
        startHideControlsTimer();
    } catch (...) {
        console(QStringLiteral("Failed to toggle fullscreen: ") + ErrorDescription(std::current_exception()).text);
    }
}

// Changes the window alone, not the stored flag, and passes failures on to whoever awaits it.
QCoro::Task<> PlayerControls::setDesktopFullscreen(bool fullscreen)
{
    if (fullscreen) {
        m_window->setTitleBarHidden(true);
        m_window->setShadow(false);
        // The frame is removed before the switch, so a failed switch has to put the title bar and
        // shadow back or the window would stay bare.
        try {
            m_window->setFullScreen(true);
        } catch (...) {
            m_window->setTitleBarHidden(false);
            m_window->setShadow(true);
            throw;
        }
    } else {
        // The reverse order on the way out: if this throws, the window keeps its frameless look.
        m_window->setFullScreen(false);
        m_window->setTitleBarHidden(false);
        m_window->setShadow(true);
    }
    co_return;
}

// Picks up a full screen change made outside toggleFullscreen(); the view is notified only when
// the state really differs.
void PlayerControls::checkFullscreenState()
{
    try {
        const bool fullscreen = m_window->isFullScreen();
        if (m_screen.mounted() && fullscreen != m_fullscreen) {
            m_fullscreen = fullscreen;
            emit changed();
        }
    } catch (...) {
        console(QStringLiteral("Failed to check fullscreen state: ") + ErrorDescription(std::current_exception()).text);
    }
}

QCoro::Task<> PlayerControls::toggleVideoDisplayMode()
{
    PlayerScreenFields &fields = m_screen.fields();
    const VideoDisplayMode next =
        fields.videoDisplayMode == VideoDisplayMode::original ? VideoDisplayMode::stretch : VideoDisplayMode::original;
    // The choice is stored before the mounted check, so it is kept even if the screen has gone.
    // Without an environment or an active profile the id is 0 and the value is written without a
    // profile.
    if (PreferencesStore *preferences = m_screen.services().preferences) {
        const qint64 profileId = m_screen.services().environment ? m_screen.services().environment->activeProfileIdInt() : 0;
        ProfileScopedSettingsService::writeString(*preferences, QString::fromLatin1(VideoDisplayModes::kStorageKey),
                                                  profileId > 0 ? ProfileScopedSettingsService::ProfileId(profileId) : std::nullopt,
                                                  VideoDisplayModes::storageValue(next));
    }
    if (!m_screen.mounted())
        co_return;
    fields.videoDisplayMode = next;
    emit changed();
    m_screen.showSnackBar(QStringLiteral("info"),
                          m_screen.l10n().playerDisplayModeChanged(VideoDisplayModes::label(m_screen.l10n(), next)));
    startHideControlsTimer();
}

QCoro::Task<> PlayerControls::handleWheel(int steps)
{
    if (steps == 0 || !m_screen.hasPlayer())
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    // The sign is turned because a positive wheel delta means the content moves down: 2 steps give
    // -10, so 50 becomes 40.
    const int step = -steps * kVolumeStep;
    const double reported = m_screen.player().state().volume;
    // Once the engine reports the requested volume, the request has done its job. Until then it is
    // the base: with 50 reported, 55 requested and one more step up, the next value is 60, not 55.
    if (m_volumeAsked && std::abs(reported - *m_volumeAsked) < 0.01)
        m_volumeAsked.reset();
    const double base = m_volumeAsked.value_or(reported);
    const double next = std::clamp(base + step, 0.0, 100.0);
    // At a limit there is nothing to send, for example a step up at 100, but the overlay below
    // still appears so the user sees why nothing changes.
    if (std::abs(next - base) >= 0.01) {
        m_volumeAsked = next;
        co_await m_screen.player().setVolume(next);
    }
    if (!self || !m_screen.mounted())
        co_return;
    if (!m_visible) {
        m_visible = true;
        emit changed();
    }
    m_volumeOverlayValue = std::abs(next - base) >= 0.01 ? next : std::clamp(base, 0.0, 100.0);
    m_volumeOverlayVisible = true;
    emit changed();
    startVolumeOverlayTimer();
    startHideControlsTimer();
}

void PlayerControls::startVolumeOverlayTimer()
{
    // Replacing the timer drops the previous one, so the overlay disappears 1.4 s after the last
    // step, not the first.
    m_volumeOverlayTimer = m_screen.clock().startTimer(kVolumeOverlayDuration, [this] {
        m_volumeOverlayTimer.reset();
        // Long after the last step the engine's own report counts again, whatever it says.
        m_volumeAsked.reset();
        if (!m_screen.mounted())
            return;
        m_volumeOverlayVisible = false;
        emit changed();
    });
}

QCoro::Task<> PlayerControls::handleTouchDoubleTap(double x, double width, int pointerKind)
{
    if (!m_screen.hasPlayer())
        co_return;
    // Clamped so that a number from the view outside 0 to 4 cannot become an undefined kind.
    const auto kind = static_cast<PlayerSeekRules::PointerKind>(std::clamp(pointerKind, 0, 4));
    const int direction = PlayerSeekRules::touchDoubleTapSeekDirection(kind, x, width);
    if (direction == 0)
        co_return;
    const PlayerState state = m_screen.player().state();
    const std::chrono::milliseconds seekable = PlayerSeekRules::seekableDuration(state.duration, m_screen.isLive());
    if (seekable <= std::chrono::milliseconds::zero())
        co_return;
    // The timer is tested too, because cancelTimers() drops it but leaves the direction set.
    const bool streaking = m_touchSeekDirection != 0 && m_touchSeekTimer;
    // Within a streak the previous target is the base, since the engine's position may not have
    // caught up with the last seek.
    const std::chrono::milliseconds base = streaking && m_lastTouchSeekTarget ? *m_lastTouchSeekTarget : state.position;
    const std::chrono::milliseconds target =
        PlayerSeekRules::touchDoubleTapSeekTarget(direction, streaking, m_lastTouchSeekTarget, state.position, seekable);
    // Already at the end in that direction: no seek, no feedback, and the streak is not prolonged.
    if (target == base)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    co_await seekPlayerTo(target);
    if (!self || !m_screen.mounted())
        co_return;
    // Taps on the same side add up, 10, 20, 30; a tap on the other side starts again at 10,
    // although its target still continues from the last one. The tap count is not reset with the
    // streak, so it changes on every counted tap.
    m_touchSeekSeconds = streaking && direction == m_touchSeekDirection ? m_touchSeekSeconds + 10 : 10;
    m_touchSeekDirection = direction;
    m_lastTouchSeekTarget = target;
    ++m_touchSeekTapCount;
    m_touchSeekTimer = m_screen.clock().startTimer(kTouchSeekStreak, [this] {
        m_touchSeekTimer.reset();
        if (!m_screen.mounted())
            return;
        m_touchSeekDirection = 0;
        m_touchSeekSeconds = 0;
        m_lastTouchSeekTarget.reset();
        emit changed();
    });
    emit changed();
    startHideControlsTimer();
}

void PlayerControls::tap()
{
    if (m_visible)
        hideFromTap();
    else
        showControlsOverlay(true);
}

void PlayerControls::hover()
{
    showFromHover();
}

void PlayerControls::playPause()
{
    runDetached(togglePlayback(), QStringLiteral("Play or pause failed"));
    startHideControlsTimer();
}

// Steps from the whole-second position the view shows and stays within the seekable span: at 5 s a
// step of -10 goes to 0, and at 95 s of 100 a step of 10 goes to 100.
void PlayerControls::seekBy(int seconds)
{
    const qint64 span = std::chrono::duration_cast<std::chrono::seconds>(
                            PlayerSeekRules::seekableDuration(m_duration, m_screen.isLive()))
                            .count();
    const qint64 target = std::clamp<qint64>(m_position.count() + seconds, 0, span);
    runDetached(seekPlayerTo(std::chrono::seconds(target)), QStringLiteral("Seek failed"));
    startHideControlsTimer();
}

// Rounds to the nearest millisecond, 12.3456 becoming 12346; the limits are applied in
// seekPlayerTo().
void PlayerControls::seekToSeconds(double seconds)
{
    runDetached(seekPlayerTo(std::chrono::milliseconds(std::llround(seconds * 1000))), QStringLiteral("Seek failed"));
    startHideControlsTimer();
}

void PlayerControls::fullscreenToggle()
{
    runDetached(toggleFullscreen(), QStringLiteral("Full screen failed"));
}

void PlayerControls::displayModeToggle()
{
    runDetached(toggleVideoDisplayMode(), QStringLiteral("Display mode failed"));
}

// Deltas that do not yet make a step give 0, and handleWheel() then returns without touching
// volume or overlay.
void PlayerControls::wheel(double deltaY, double pixelDeltaY)
{
    runDetached(handleWheel(m_wheelSteps.onWheel(deltaY, pixelDeltaY)), QStringLiteral("Volume change failed"));
}

void PlayerControls::doubleTap(double x, double width, int pointerKind)
{
    runDetached(handleTouchDoubleTap(x, width, pointerKind), QStringLiteral("Touch seek failed"));
}
