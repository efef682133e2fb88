#pragma once

// The player's input: the key handler of the keyboard, the remote control and the media keys; the back
// requests (a back key reaches the screen twice, once through its key handler and once through the pop
// guard) and the normal way out of the player, which saves the position and releases the engine.
#include <QCoro/QCoroTask>

class EnginePlayerScreenState;

class PlayerInput {
public:
    static constexpr int kBackGuardMs = 600;

    explicit PlayerInput(EnginePlayerScreenState &screen) : m_screen(screen) {}

    // Answers whether the key moves the focus among the visible controls.
    bool handleKeyEvent(int key, int phase, bool rootKeyHasFocus);
    QCoro::Task<> handleBackNavigation();
    QCoro::Task<> goBack();

private:
    EnginePlayerScreenState &m_screen;
};
