#pragma once

// Position and buffer of a player thinned to whole seconds, for views that redraw on every change.
#include <QObject>

#include <chrono>
#include <optional>

class Player;

// Cuts each duration down to whole seconds (toward zero) and lets a value through only when it differs
// from the one before.
class WholeSecondsThrottle {
public:
    std::optional<std::chrono::seconds> next(std::chrono::milliseconds value);

private:
    std::optional<std::chrono::seconds> m_last;
};

class PlaybackUiStreams final : public QObject {
    Q_OBJECT

public:
    explicit PlaybackUiStreams(Player &player);

    Player &player() const { return m_player; }
    static WholeSecondsThrottle throttleToWholeSeconds() { return {}; }

signals:
    void positionSeconds(std::chrono::seconds position);
    void bufferSeconds(std::chrono::seconds buffer);

private:
    Player &m_player;
    WholeSecondsThrottle m_position = throttleToWholeSeconds();
    WholeSecondsThrottle m_buffer = throttleToWholeSeconds();
};
