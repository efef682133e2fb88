/*
 * Turns a player's millisecond position and buffer signals into whole-second ones, each with its
 * own throttle so neither value hides the other's changes.
 */
#include "features/player/playback/playback_ui_streams.h"

#include "features/player/playback/player.h"

std::optional<std::chrono::seconds> WholeSecondsThrottle::next(std::chrono::milliseconds value)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(value);
    // An empty m_last equals nothing, so the first value passes even at 0; later 1200 ms gives 1
    // and 1900 ms gives none.
    if (m_last == seconds)
        return std::nullopt;
    m_last = seconds;
    return seconds;
}

PlaybackUiStreams::PlaybackUiStreams(Player &player)
    : m_player(player)
{
    connect(&player.stream(), &PlayerStream::positionChanged, this, [this](std::chrono::milliseconds position) {
        if (const auto seconds = m_position.next(position))
            emit positionSeconds(*seconds);
    });
    connect(&player.stream(), &PlayerStream::bufferChanged, this, [this](std::chrono::milliseconds buffer) {
        if (const auto seconds = m_buffer.next(buffer))
            emit bufferSeconds(*seconds);
    });
}
