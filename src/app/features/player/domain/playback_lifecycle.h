#pragma once

// What playback does when the application goes to the background or comes back.
enum class ApplicationLifecycleState { detached, resumed, inactive, hidden, paused };

enum class PlaybackLifecycleAction { none, checkpoint, checkpointAndPause, resume };

struct PlaybackLifecycleDecision {
    PlaybackLifecycleAction action = PlaybackLifecycleAction::none;
    // Whether playback resumes when the application returns.
    bool resumeOnForeground = false;

    bool operator==(const PlaybackLifecycleDecision &) const = default;
};

// `lifecycleSuppressed`: the screen handles the lifecycle itself and nothing may be done.
PlaybackLifecycleDecision resolvePlaybackLifecycleDecision(bool playerReleased, bool isPlaying, bool resumeOnForeground,
                                                           bool lifecycleSuppressed, ApplicationLifecycleState state);
