/*
 * Routes keys and the back action of the player screen. A key press is packed with the screen's
 * current state into a context, a separate key map decides, and the decision is carried out here
 * through the screen's other parts. Back peels off one layer at a time until nothing is left to
 * close, and then leaves the player: save the position, leave full screen, stop the engine,
 * refresh the lists, ask to close. The isLeaving field keeps that sequence from running twice.
 */
#include "features/player/presentation/screen/player_input.h"

#include "core/services/diagnostics_service.h"
#include "features/player/domain/controls/player_key_map.h"
#include "features/player/domain/progress/player_progress_rules.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/presentation/screen/player_dialog_host.h"
#include "features/player/presentation/screen/player_next_episode.h"
#include "features/player/presentation/screen/player_playback_events.h"
#include "features/player/presentation/screen/player_progress.h"
#include "features/player/presentation/screen/player_skip_segments.h"
#include "features/player/presentation/screen/player_track_choices.h"
#include "features/player/presentation/screen/player_zapping.h"

namespace {

const QString kCategory = QStringLiteral("PLAYER");

void console(const QString &line)
{
    diagnostics().debug(kCategory, line);
}

} // namespace

// The decision's parts are tested independently, so one key can cause several actions, such as
// showing the controls and seeking. Slow actions run detached; the return value tells the caller
// whether the key should move the focus instead.
bool PlayerInput::handleKeyEvent(int key, int phase, bool rootKeyHasFocus)
{
    const PlayerScreenFields &fields = m_screen.fields();
    PlayerControls &controls = m_screen.controls();
    PlayerKeyContext context;
    context.key = key;
    context.phase = static_cast<remote_keys::KeyPhase>(phase);
    context.live = fields.currentChannel.isLive();
    context.controlsVisible = controls.visible();
    context.promptVisible = m_screen.nextEpisode().cardShown() || m_screen.skip().isSkipPromptVisible();
    context.ready = !fields.isLoading && !fields.errorMessage;
    context.liveSheetOpen = fields.isLiveSheetOpen;
    // An open dialog normally takes the keys away from the screen; the stream info is the
    // exception, so the key map can still close it.
    context.routeCurrent = !m_screen.dialogs().isOpen() || fields.isStreamInfoOpen;
    context.streamInfoOpen = fields.isStreamInfoOpen;
    context.rootKeyHasFocus = rootKeyHasFocus;
    context.fullscreen = controls.fullscreen();
    const PlayerKeyDecision decision = PlayerKeyMap::decide(context);

    if (decision.openChannelBrowser)
        runDetached(m_screen.zapping().openLiveChannelBrowser(), QStringLiteral("Channel browser failed"));
    if (decision.closeStreamInfo)
        m_screen.tracks().dismissStreamInfoDialogIfOpen();
    if (decision.requestKeyboardFocus)
        controls.requestKeyboardFocus();
    if (decision.previewZap)
        m_screen.zapping().previewZapToChannel(*decision.previewZap);
    if (decision.showControls)
        controls.showControlsOverlay(decision.focusPlayPause);
    if (decision.zap)
        runDetached(m_screen.zapping().zapToChannel(*decision.zap), QStringLiteral("Zap failed"));
    if (decision.togglePlayback)
        runDetached(controls.togglePlayback(), QStringLiteral("Play or pause failed"));
    if (decision.seekSeconds && m_screen.hasPlayer()) {
        // Steps from the engine's exact position, not the whole seconds kept for the view: 61500
        // ms with -10 s gives 51500 ms. seekPlayerTo() applies the limits.
        const PlayerState state = m_screen.player().state();
        runDetached(controls.seekPlayerTo(state.position + std::chrono::seconds(*decision.seekSeconds)),
                    QStringLiteral("Seek failed"));
    }
    if (decision.toggleFullscreen)
        runDetached(controls.toggleFullscreen(), QStringLiteral("Full screen failed"));
    if (decision.backNavigation)
        runDetached(handleBackNavigation(), QStringLiteral("Leaving the player failed"));
    return decision.traverseFocus;
}

// One press does one thing: close the stream info, else hide the controls, else be swallowed if
// the controls were hidden by back less than 600 ms ago, else leave.
QCoro::Task<> PlayerInput::handleBackNavigation()
{
    if (m_screen.tracks().dismissStreamInfoDialogIfOpen())
        co_return;
    PlayerControls &controls = m_screen.controls();
    if (controls.visible()) {
        controls.hideControlsFromBackNavigation();
        co_return;
    }
    if (controls.shouldIgnoreBackAfterControlsDismissal())
        co_return;
    co_await goBack();
}

QCoro::Task<> PlayerInput::goBack()
{
    PlayerScreenFields &fields = m_screen.fields();
    if (fields.isLeaving)
        co_return;
    // Set before the first wait, so a second back press during the dialog, the save or the
    // disposal returns at once.
    fields.isLeaving = true;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    std::exception_ptr failure;
    try {
        console(QStringLiteral("🔙 [Player] _goBack called, saving position..."));
        // A copy, so the checks and log lines keep describing the same channel across the waits
        // below.
        const Channel channel = fields.currentChannel;
        if (channel.isLive()) {
            console(QStringLiteral("⏭️ [Player] Not a VOD (duration=%1), skipping save").arg(channel.duration));
        } else {
            console(QStringLiteral("🔙 [Player] Channel duration: %1s, forcing save").arg(channel.duration));
            // Stays empty unless the question is asked, which leaves the watched state to the save
            // itself. Only a movie with playback to record and a live engine can raise it, and
            // only when the progress rules say so.
            std::optional<bool> overrideWatched;
            if (channel.itemType == QLatin1String("MOVIE") && m_screen.progress().hasPlaybackToCheckpoint() &&
                m_screen.hasPlayer()) {
                const PlayerState state = m_screen.player().state();
                const qint64 position = std::chrono::duration_cast<std::chrono::seconds>(state.position).count();
                const qint64 duration = std::chrono::duration_cast<std::chrono::seconds>(state.duration).count();
                if (PlayerProgressRules::asksMarkAsWatched(position, duration) && m_screen.mounted()) {
                    const double share = PlayerProgressRules::watchedShare(position, duration);
                    overrideWatched = co_await m_screen.progress().showMarkAsWatchedDialog(share);
                    if (!self)
                        co_return;
                }
            }
            // Awaited before the engine is disposed and the lists are reloaded, so the reload
            // comes after the save.
            co_await m_screen.progress().saveCurrentPosition(true, overrideWatched);
            if (!self)
                co_return;
        }
        if (m_screen.controls().fullscreen()) {
            try {
                // Called directly rather than through the toggle, which could enter full screen if
                // the stored flag were out of date. A failure is logged and does not stop the
                // leaving.
                co_await m_screen.controls().setDesktopFullscreen(false);
            } catch (...) {
                console(QStringLiteral("Failed to exit fullscreen: ") + ErrorDescription(std::current_exception()).text);
            }
        }
        try {
            // Event handling ends before the engine goes away. If either step fails, the screen
            // still closes.
            co_await m_screen.events().cancel();
            co_await m_screen.disposePlayerOnLeave();
        } catch (...) {
            console(QStringLiteral("[Player] Could not dispose player before leaving: ") +
                    ErrorDescription(std::current_exception()).text);
        }
        if (!self)
            co_return;
        console(QStringLiteral("🛑 [Player] Disposed player before leaving"));
        console(QStringLiteral("[SYNC] [Player] Invalidating continueWatchingProvider"));
        if (PlayerEnvironment *environment = m_screen.services().environment) {
            environment->reloadWatchViews();
            environment->reloadRecentChannels();
        }
        if (m_screen.mounted())
            m_screen.requestClose();
    } catch (...) {
        // Kept until isLeaving has been released below, so that after a failed save the user can
        // press back again.
        failure = std::current_exception();
    }
    // A screen that asked to close stays left: a restart waiting on the clock must not open its channel again.
    if (failure && self && m_screen.mounted())
        fields.isLeaving = false;
    // Passed on so that the detached caller can report it.
    if (failure)
        std::rethrow_exception(failure);
}
