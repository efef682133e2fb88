/*
 * Turns one key event and the state of the player screen into a PlayerKeyDecision and carries out
 * nothing itself. decide is a chain of tests with early returns, so their order sets which meaning
 * of a key wins. Fields set on the way stay set in later returns.
 */
#include "features/player/domain/controls/player_key_map.h"

#include "features/player/domain/live/zap_rules.h"

#include <QtGlobal>

bool PlayerKeyMap::isSystemVolumeKey(int key)
{
    return key == Qt::Key_VolumeUp || key == Qt::Key_VolumeDown || key == Qt::Key_VolumeMute;
}

bool PlayerKeyMap::isArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool PlayerKeyMap::isPlayKey(int key)
{
    return key == Qt::Key_MediaTogglePlayPause || key == Qt::Key_MediaPlay || key == Qt::Key_MediaPause;
}

bool PlayerKeyMap::isChannelKey(int key)
{
    return key == Qt::Key_ChannelUp || key == Qt::Key_ChannelDown;
}

bool PlayerKeyMap::isFullscreenKey(int key)
{
    return key == Qt::Key_F11 || key == Qt::Key_F;
}

std::optional<int> PlayerKeyMap::tvSeekDirectionForKey(int key)
{
    if (key == Qt::Key_Left || key == Qt::Key_AudioRewind)
        return -1;
    if (key == Qt::Key_Right || key == Qt::Key_AudioForward)
        return 1;
    return std::nullopt;
}

PlayerKeyDecision PlayerKeyMap::decide(const PlayerKeyContext &context)
{
    PlayerKeyDecision decision;
    const int key = context.key;
    const bool down = context.phase == remote_keys::KeyPhase::down;
    const bool shown = context.controlsVisible;
    const bool prompt = context.promptVisible;

    if (context.liveSheetOpen || !context.routeCurrent || isSystemVolumeKey(key))
        return decision;
    // In live playback Left opens the channel browser, unless the controls are shown and the
    // player is ready; then it moves the focus further down.
    if (context.live && down && key == Qt::Key_Left && !(shown && context.ready)) {
        decision.openChannelBrowser = true;
        return decision;
    }
    if (!down)
        return decision;
    if (isBackKey(key) && context.streamInfoOpen) {
        decision.closeStreamInfo = true;
        return decision;
    }
    // With the focus on something other than the root, select yields no action here.
    if (context.live && shown && isTvSelectKey(key) && !context.rootKeyHasFocus)
        return decision;
    // With controls or a prompt showing, a channel key passes on and becomes a zap instead of a
    // preview.
    if (!shown && !prompt && context.live && isChannelKey(key)) {
        decision.requestKeyboardFocus = true;
        decision.previewZap = ZapRules::liveZapDirectionForKey(key);
        return decision;
    }
    if (!isBackKey(key)) {
        decision.showControls = true;
        decision.focusPlayPause = !shown && !prompt;
    }
    if (isArrowKey(key) && (shown || prompt)) {
        decision.traverseFocus = true;
        return decision;
    }
    // In live playback with nothing shown, these keys only reveal the controls and focus
    // play/pause, as set above.
    if ((isArrowKey(key) || isTvSelectKey(key)) && !shown && !prompt && context.live)
        return decision;
    if (isBackKey(key) && !shown)
        decision.requestKeyboardFocus = true;

    // Left and Right get this far only outside live playback with neither controls nor prompt
    // shown. Select toggles playback only if the controls were already visible. Escape is tested
    // before the back keys, so in fullscreen it leaves fullscreen first.
    if (isChannelKey(key))
        decision.zap = ZapRules::liveZapDirectionForKey(key);
    else if (isTvSelectKey(key))
        decision.togglePlayback = shown;
    else if (isPlayKey(key))
        decision.togglePlayback = true;
    else if (key == Qt::Key_Left || key == Qt::Key_Right)
        decision.seekSeconds = (key == Qt::Key_Left ? -1 : 1) * kSeekStepSeconds;
    else if (key == Qt::Key_Escape)
        (context.fullscreen ? decision.toggleFullscreen : decision.backNavigation) = true;
    else if (isFullscreenKey(key))
        decision.toggleFullscreen = true;
    else if (isBackKey(key))
        decision.backNavigation = true;
    return decision;
}
