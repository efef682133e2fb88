#pragma once

// The two dialogs of the live controls: the more-actions menu (favourite, quality, tracks, picture,
// full screen, stream information) and the details of the programme on air.
#include <QCoro/QCoroTask>

class EnginePlayerScreenState;

class PlayerLiveActions {
public:
    explicit PlayerLiveActions(EnginePlayerScreenState &screen) : m_screen(screen) {}

    QCoro::Task<> showLivePlayerActions();
    QCoro::Task<> showLiveProgramDetails();

private:
    EnginePlayerScreenState &m_screen;
};
