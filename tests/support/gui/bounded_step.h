#pragma once

// Bounds a step of a GUI test that has no bound of its own: a call into Qt that waits for the render
// thread or the X server, or the end of a window. A step still running past its bound ends the process
// with a line naming the step, followed by every thread's stack when gdb is installed, so a hang fails
// at once with what it waited for instead of running silently into ctest's time-out.
#include <chrono>
#include <string>

namespace gui {

class BoundedStep {
public:
    // Far beyond what any such step takes on a loaded machine: only a step that never ends reaches it.
    static constexpr std::chrono::seconds kBound{60};

    explicit BoundedStep(const std::string &what, std::chrono::milliseconds bound = kBound);
    ~BoundedStep();
    BoundedStep(const BoundedStep &) = delete;
    BoundedStep &operator=(const BoundedStep &) = delete;

    // What the step waits for, and for how long at most.
    const std::string &description() const { return m_description; }
    std::chrono::steady_clock::time_point deadline() const { return m_deadline; }

private:
    std::string m_description;
    std::chrono::steady_clock::time_point m_deadline;
};

} // namespace gui
