#include "features/player/domain/playback_checkpoint_coordinator.h"

PlaybackCheckpointCoordinator::PlaybackCheckpointCoordinator(Run run, OnError onError)
    : m_run(std::move(run))
    , m_onError(std::move(onError))
{
}

QCoro::Task<> PlaybackCheckpointCoordinator::request()
{
    if (m_inFlight) {
        m_rerunRequested = true;
        return m_inFlight->task();
    }
    const SharedTask<> drained = SharedTask<>::start(drain(this));
    if (!drained.isDone())
        m_inFlight = drained;
    return drained.task();
}

QCoro::Task<> PlaybackCheckpointCoordinator::drain(PlaybackCheckpointCoordinator *self)
{
    do {
        self->m_rerunRequested = false;
        try {
            co_await self->m_run();
        } catch (...) {
            self->m_onError(std::current_exception());
        }
    } while (self->m_rerunRequested);
    self->m_inFlight.reset();
}
