#pragma once

// Counts the user-space instructions that the threads of this process run (Linux performance counters):
// a cost figure that the load of other work on the machine hardly moves, unlike frame times. The
// threads are those alive when the count starts, so start it once the window draws.
#include <vector>

class InstructionCounter {
public:
    InstructionCounter() = default;
    ~InstructionCounter();
    InstructionCounter(const InstructionCounter &) = delete;
    InstructionCounter &operator=(const InstructionCounter &) = delete;

    // False where the system gives no counters (another system, or counters not allowed).
    bool start();
    // The calling thread alone: for the GUI thread, what building and updating the views costs,
    // without the rasteriser's threads.
    bool startOnThisThread();
    double instructions() const;

private:
    std::vector<int> m_counters;
};
