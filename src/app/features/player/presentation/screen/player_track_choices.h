#pragma once

// The audio and subtitle choices of the playing stream: the profile's preferred languages applied after
// every start, the two track dialogs, and the stream information dialog with what really plays.
#include <QCoro/QCoroTask>

class EnginePlayerScreenState;

class PlayerTrackChoices {
public:
    explicit PlayerTrackChoices(EnginePlayerScreenState &screen) : m_screen(screen) {}

    QCoro::Task<> applyDefaultTracks();
    QCoro::Task<> showAudioTrackDialog();
    QCoro::Task<> showSubtitleDialog();
    QCoro::Task<> showStreamInfo();
    // Closes the stream information dialog; true when it was open.
    bool dismissStreamInfoDialogIfOpen();

private:
    EnginePlayerScreenState &m_screen;
};
