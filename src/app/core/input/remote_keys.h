#pragma once

// The keys of a keyboard or remote control that the whole application gives one meaning.
#include <QtGlobal>

class QKeyEvent;

namespace remote_keys {

// Escape, the remote's Back key and the browser Back key.
bool isBackKey(int key);
// Select, Enter, numeric-keypad Enter and Space (a game-pad's A button arrives as Select or Enter).
bool isActivationKey(int key);
// The select keys of text fields: the activation keys without Space.
bool isSelectKey(int key);
// The four arrow keys.
bool isDirectionalKey(int key);

enum class KeyPhase { down, repeat, up };

// One key event as the input rules see it: the logical key, the physical key that produced it (the
// platform's scan code), its phase and time stamp.
struct KeyEventInfo {
    int key = 0;
    quint32 physicalKey = 0;
    KeyPhase phase = KeyPhase::down;
    quint64 timestampMs = 0;

    static KeyEventInfo from(const QKeyEvent &event);
};

} // namespace remote_keys
