#pragma once

// What a trailer media session reports while it plays.
#include <QString>

#include <variant>

// The session is about to start (at most once).
struct TrailerPlaybackReady {
    bool operator==(const TrailerPlaybackReady &) const = default;
};
// The first frame is on screen and the engine plays (at most once).
struct TrailerPlaybackPlaying {
    bool operator==(const TrailerPlaybackPlaying &) const = default;
};
// The engine reached the end of the trailer.
struct TrailerPlaybackCompleted {
    bool operator==(const TrailerPlaybackCompleted &) const = default;
};
// The engine reported an error.
struct TrailerPlaybackError {
    QString error;
    bool operator==(const TrailerPlaybackError &) const = default;
};

using TrailerPlaybackEvent =
    std::variant<TrailerPlaybackReady, TrailerPlaybackPlaying, TrailerPlaybackCompleted, TrailerPlaybackError>;

inline bool isTerminalTrailerEvent(const TrailerPlaybackEvent &event)
{
    return std::holds_alternative<TrailerPlaybackCompleted>(event) || std::holds_alternative<TrailerPlaybackError>(event);
}
