#include "features/player/domain/controls/player_key_map.h"

#include <Qt>

#include <gtest/gtest.h>

namespace {

using remote_keys::KeyPhase;

struct KeyCase {
    const char *name;
    PlayerKeyContext context;
    PlayerKeyDecision expected;
};

PlayerKeyContext onDemand(int key, bool controlsVisible = false)
{
    PlayerKeyContext context;
    context.key = key;
    context.controlsVisible = controlsVisible;
    return context;
}

PlayerKeyContext live(int key, bool controlsVisible = false)
{
    PlayerKeyContext context = onDemand(key, controlsVisible);
    context.live = true;
    return context;
}

template <typename Change>
PlayerKeyContext with(PlayerKeyContext context, Change change)
{
    change(context);
    return context;
}

PlayerKeyDecision shows(bool focusPlayPause)
{
    PlayerKeyDecision decision;
    decision.showControls = true;
    decision.focusPlayPause = focusPlayPause;
    return decision;
}

template <typename Change>
PlayerKeyDecision and_(PlayerKeyDecision decision, Change change)
{
    change(decision);
    return decision;
}

} // namespace

TEST(PlayerKeyMap, DecidesEachKeyByContextInItsOrder)
{
    const std::vector<KeyCase> cases{
        // Nothing under a sheet, under another page, or for the system volume.
        {"sheet open", with(live(Qt::Key_Left), [](auto &c) { c.liveSheetOpen = true; }), {}},
        {"route not current", with(onDemand(Qt::Key_Right), [](auto &c) { c.routeCurrent = false; }), {}},
        {"system volume", onDemand(Qt::Key_VolumeUp), {}},
        // On-demand, controls hidden: arrows seek and show the controls with play/pause focused.
        {"vod right hidden", onDemand(Qt::Key_Right), and_(shows(true), [](auto &d) { d.seekSeconds = 10; })},
        {"vod left hidden", onDemand(Qt::Key_Left), and_(shows(true), [](auto &d) { d.seekSeconds = -10; })},
        {"vod select hidden", onDemand(Qt::Key_Return), shows(true)},
        {"vod play key hidden", onDemand(Qt::Key_MediaTogglePlayPause),
         and_(shows(true), [](auto &d) { d.togglePlayback = true; })},
        // On-demand, controls shown: arrows move the focus, a select on the key root toggles.
        {"vod right shown", onDemand(Qt::Key_Right, true), and_(shows(false), [](auto &d) { d.traverseFocus = true; })},
        {"vod select shown", onDemand(Qt::Key_Space, true),
         and_(shows(false), [](auto &d) { d.togglePlayback = true; })},
        // A prompt takes arrows for its buttons and keeps the focus where it is.
        {"vod right prompt", with(onDemand(Qt::Key_Right), [](auto &c) { c.promptVisible = true; }),
         and_(shows(false), [](auto &d) { d.traverseFocus = true; })},
        // Live, controls hidden: Left opens the browser, channel keys preview, other arrows only show.
        {"live left hidden", live(Qt::Key_Left), and_(PlayerKeyDecision{}, [](auto &d) { d.openChannelBrowser = true; })},
        {"live left loading", with(live(Qt::Key_Left, true), [](auto &c) { c.ready = false; }),
         and_(PlayerKeyDecision{}, [](auto &d) { d.openChannelBrowser = true; })},
        {"live right hidden", live(Qt::Key_Right), shows(true)},
        {"live select hidden", live(Qt::Key_Enter), shows(true)},
        {"live channel up hidden", live(Qt::Key_ChannelUp), and_(PlayerKeyDecision{}, [](auto &d) {
             d.requestKeyboardFocus = true;
             d.previewZap = 1;
         })},
        // Live, controls shown: channel keys zap at once, Left moves the focus, a focused control keeps Select.
        {"live channel down shown", live(Qt::Key_ChannelDown, true),
         and_(shows(false), [](auto &d) { d.zap = -1; })},
        {"live left shown", live(Qt::Key_Left, true), and_(shows(false), [](auto &d) { d.traverseFocus = true; })},
        {"live select on a control", with(live(Qt::Key_Return, true), [](auto &c) { c.rootKeyHasFocus = false; }), {}},
        // Back keys never show the controls; on hidden controls the key root takes the focus first.
        {"escape shown", onDemand(Qt::Key_Escape, true),
         and_(PlayerKeyDecision{}, [](auto &d) { d.backNavigation = true; })},
        {"escape hidden", onDemand(Qt::Key_Escape), and_(PlayerKeyDecision{}, [](auto &d) {
             d.requestKeyboardFocus = true;
             d.backNavigation = true;
         })},
        {"escape full screen", with(onDemand(Qt::Key_Escape, true), [](auto &c) { c.fullscreen = true; }),
         and_(PlayerKeyDecision{}, [](auto &d) { d.toggleFullscreen = true; })},
        {"back closes the stream information", with(onDemand(Qt::Key_Back, true), [](auto &c) { c.streamInfoOpen = true; }),
         and_(PlayerKeyDecision{}, [](auto &d) { d.closeStreamInfo = true; })},
        {"letter F", live(Qt::Key_F, true), and_(shows(false), [](auto &d) { d.toggleFullscreen = true; })},
        {"F11 hidden", onDemand(Qt::Key_F11), and_(shows(true), [](auto &d) { d.toggleFullscreen = true; })},
        // Only a key down acts, but a live Left opens the browser before that check.
        {"vod key up", with(onDemand(Qt::Key_Right), [](auto &c) { c.phase = KeyPhase::up; }), {}},
        {"vod key repeat", with(onDemand(Qt::Key_Right), [](auto &c) { c.phase = KeyPhase::repeat; }), {}},
    };
    for (const KeyCase &keyCase : cases) {
        SCOPED_TRACE(keyCase.name);
        EXPECT_EQ(PlayerKeyMap::decide(keyCase.context), keyCase.expected);
    }
}
