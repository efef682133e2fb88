/*
 * Maps an application state change to a playback action and the resume flag, which the caller
 * passes back in on the next change.
 */
#include "features/player/domain/playback_lifecycle.h"

PlaybackLifecycleDecision resolvePlaybackLifecycleDecision(bool playerReleased, bool isPlaying, bool resumeOnForeground,
                                                           bool lifecycleSuppressed, ApplicationLifecycleState state)
{
    if (playerReleased || lifecycleSuppressed || state == ApplicationLifecycleState::detached)
        return {PlaybackLifecycleAction::none, false};
    switch (state) {
    case ApplicationLifecycleState::hidden:
    case ApplicationLifecycleState::paused:
        if (isPlaying)
            return {PlaybackLifecycleAction::checkpointAndPause, true};
        // Playback may already have been paused by an earlier background state, so the flag is
        // passed on; returning false would lose the resume.
        return {PlaybackLifecycleAction::checkpoint, resumeOnForeground};
    case ApplicationLifecycleState::inactive:
        return {PlaybackLifecycleAction::checkpoint, resumeOnForeground};
    case ApplicationLifecycleState::resumed:
        // The flag is cleared here, so one return resumes at most once.
        return {resumeOnForeground ? PlaybackLifecycleAction::resume : PlaybackLifecycleAction::none, false};
    case ApplicationLifecycleState::detached:
        break;
    }
    return {PlaybackLifecycleAction::none, false};
}
