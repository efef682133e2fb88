#pragma once

// Runs checkpoint saves one at a time: requests that arrive during a run fold into exactly one more
// run, and each caller's completion fires only after a run that started after its request. It must
// outlive the runs it starts.
#include "features/playlist/data/shared_task.h"

#include <exception>
#include <functional>
#include <optional>

class PlaybackCheckpointCoordinator {
public:
    using Run = std::function<QCoro::Task<>()>;
    // Called with each failed run's error; the failure is not passed to the requesters.
    using OnError = std::function<void(std::exception_ptr error)>;

    PlaybackCheckpointCoordinator(Run run, OnError onError);

    QCoro::Task<> request();
    bool isRunning() const { return m_inFlight.has_value(); }

private:
    static QCoro::Task<> drain(PlaybackCheckpointCoordinator *self);

    Run m_run;
    OnError m_onError;
    std::optional<SharedTask<>> m_inFlight;
    bool m_rerunRequested = false;
};
