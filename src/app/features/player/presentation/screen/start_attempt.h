#pragma once

// One playback attempt as its resumed steps see it. The screen that started it may be gone by the time
// a wait ends (the user left, the route closed), or a later attempt may have overtaken it; either way
// the step ends without touching the screen or its parts, which went with it.
#include <QPointer>

class EnginePlayerScreenState;

class StartAttempt {
public:
    StartAttempt(EnginePlayerScreenState &screen, int generation);

    // The screen still exists and is not being torn down.
    bool screenAlive() const;
    // The screen is alive and no later attempt began (nor did the screen end its attempts).
    bool current() const;
    int generation() const { return m_generation; }

private:
    QPointer<EnginePlayerScreenState> m_screen;
    int m_generation;
};
