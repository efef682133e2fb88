#pragma once

// Runs checkpoint saves one at a time: requests that arrive during a run fold into exactly one more
// run, and each caller's completion fires only after a run that started after its request. A run in
// flight may outlive the coordinator: it then ends without a further run, and its requesters resume.
#include "core/concurrency/shared_task.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class PlaybackCheckpointCoordinator {
public:
    using Run = std::function<QCoro::Task<>()>;
    // Called with each failed run's error; the failure is not passed to the requesters.
    using OnError = std::function<void(std::exception_ptr error)>;

    PlaybackCheckpointCoordinator(Run run, OnError onError);
    ~PlaybackCheckpointCoordinator();
    PlaybackCheckpointCoordinator(const PlaybackCheckpointCoordinator &) = delete;
    PlaybackCheckpointCoordinator &operator=(const PlaybackCheckpointCoordinator &) = delete;

    QCoro::Task<> request();
    bool isRunning() const { return m_state->inFlight.has_value(); }

private:
    // Shared with the drain in flight, which owns it across its awaits.
    struct State {
        Run run;
        OnError onError;
        std::optional<SharedTask<>> inFlight;
        bool rerunRequested = false;
        bool closed = false;
    };

    static QCoro::Task<> drain(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
};
