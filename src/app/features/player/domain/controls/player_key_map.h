#pragma once

// What one key does on the player screen, in the order the screen checks it: keys are ignored under a
// sheet or another page; on a live channel Arrow Left opens the channel browser and Channel Up and Down
// preview a zap while the controls are hidden; any other key shows the controls, then arrows move the
// focus among them, the select keys play or pause, the media keys toggle, Left and Right seek an item,
// Escape leaves full screen or goes back, F11 and F toggle full screen.
#include "core/input/remote_keys.h"

#include <optional>

struct PlayerKeyContext {
    int key = 0;
    remote_keys::KeyPhase phase = remote_keys::KeyPhase::down;
    bool live = false;
    bool controlsVisible = false;
    // The next-episode card or a skip prompt is on screen.
    bool promptVisible = false;
    // Not loading and no error.
    bool ready = true;
    bool liveSheetOpen = false;
    bool routeCurrent = true;
    bool streamInfoOpen = false;
    // The screen's own key node holds the focus (no control does).
    bool rootKeyHasFocus = true;
    bool fullscreen = false;
};

struct PlayerKeyDecision {
    bool openChannelBrowser = false;
    bool closeStreamInfo = false;
    bool requestKeyboardFocus = false;
    std::optional<int> previewZap;
    bool showControls = false;
    bool focusPlayPause = false;
    // The key moves the focus among the visible controls or the prompt's buttons.
    bool traverseFocus = false;
    std::optional<int> zap;
    bool togglePlayback = false;
    std::optional<int> seekSeconds;
    bool toggleFullscreen = false;
    bool backNavigation = false;

    bool operator==(const PlayerKeyDecision &) const = default;
};

class PlayerKeyMap {
public:
    PlayerKeyMap() = delete;

    static constexpr int kSeekStepSeconds = 10;

    static PlayerKeyDecision decide(const PlayerKeyContext &context);

    static bool isTvSelectKey(int key) { return remote_keys::isActivationKey(key); }
    static bool isSystemVolumeKey(int key);
    static bool isBackKey(int key) { return remote_keys::isBackKey(key); }
    static bool isArrowKey(int key);
    static bool isPlayKey(int key);
    static bool isChannelKey(int key);
    static bool isFullscreenKey(int key);
    // -1 for Arrow Left and media rewind, +1 for Arrow Right and media fast-forward.
    static std::optional<int> tvSeekDirectionForKey(int key);
};
