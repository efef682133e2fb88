/*
 * Seeks once, then polls the player state until playback is both near the target and moving. The
 * shared inputs keep the callbacks alive while the coroutine is suspended; the clock is only
 * pointed to and must outlive the task.
 */
#include "features/player/data/replay_resume_seek.h"

#include <memory>

namespace {

QCoro::Task<bool> resume(std::shared_ptr<const ReplayResumeSeekInputs> inputs, std::chrono::milliseconds target,
                         Clock *clock)
{
    if (!inputs->isCurrentStart() || inputs->state().error)
        co_return false;
    try {
        co_await inputs->seek(target);
    } catch (...) {
        co_return false;
    }
    std::chrono::milliseconds previous = target;
    for (int poll = 0; poll < kReplayResumePolls; ++poll) {
        if (!inputs->isCurrentStart())
            co_return false;
        co_await clock->sleep(kReplayResumePollInterval);
        if (!inputs->isCurrentStart())
            co_return false;
        const PlayerState state = inputs->state();
        if (state.error)
            co_return false;
        const std::chrono::milliseconds position = state.position;
        const bool nearTarget = std::chrono::abs(position - target) <= kReplayResumeTolerance;
        // The first poll is measured against the target, later ones against the poll before. For a
        // target of 60000 ms, a first reading of 60050 is too small an advance, and 60150 at the
        // next poll passes.
        const bool advanced = position - previous >= kReplayResumeMinimumAdvance;
        if (nearTarget && advanced && state.playing && !state.buffering && inputs->streamHasPlayed())
            co_return true;
        previous = position;
    }
    co_return false;
}

} // namespace

QCoro::Task<bool> applyReplayResumeSeek(ReplayResumeSeekInputs inputs, std::chrono::milliseconds target, Clock &clock)
{
    // Not a coroutine itself: the functions move into the frame through one shared value.
    return resume(std::make_shared<const ReplayResumeSeekInputs>(std::move(inputs)), target, &clock);
}
