/*
 * Runs saves through a single drain loop, which request() starts or, while one is in flight, flags
 * for another pass and joins.
 */
#include "features/player/domain/playback_checkpoint_coordinator.h"

PlaybackCheckpointCoordinator::PlaybackCheckpointCoordinator(Run run, OnError onError)
    : m_state(std::make_shared<State>())
{
    m_state->run = std::move(run);
    m_state->onError = std::move(onError);
}

PlaybackCheckpointCoordinator::~PlaybackCheckpointCoordinator()
{
    // The run and its error handler belong to the owner that is going away.
    m_state->closed = true;
}

QCoro::Task<> PlaybackCheckpointCoordinator::request()
{
    if (m_state->inFlight) {
        m_state->rerunRequested = true;
        return m_state->inFlight->task();
    }
    const SharedTask<> drained = SharedTask<>::start(drain(m_state));
    // A drain that finished without suspending has already cleared inFlight; storing it now would
    // leave isRunning() true and stop later saves.
    if (!drained.isDone())
        m_state->inFlight = drained;
    return drained.task();
}

QCoro::Task<> PlaybackCheckpointCoordinator::drain(std::shared_ptr<State> state)
{
    do {
        // Cleared before the run, so a request made during it survives to the loop condition.
        state->rerunRequested = false;
        try {
            co_await state->run();
        } catch (...) {
            if (!state->closed)
                state->onError(std::current_exception());
        }
    } while (state->rerunRequested && !state->closed);
    state->inFlight.reset();
}
