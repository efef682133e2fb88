#pragma once

// Samples the stack of the thread that creates it once in every pause between two of its `tick`s that
// lasts longer than a given time: a watching thread sees the pause go on and signals the sampled thread,
// whose handler records where that thread stands. One sampler at a time (the handler's record is
// process-wide).
#include <QStringList>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

class UiThreadStackSampler {
public:
    using Frames = std::vector<void *>;

    explicit UiThreadStackSampler(std::chrono::microseconds after);
    ~UiThreadStackSampler();
    UiThreadStackSampler(const UiThreadStackSampler &) = delete;
    UiThreadStackSampler &operator=(const UiThreadStackSampler &) = delete;

    // On the sampled thread, before `tick`: the stack sampled in the pause now ending, or none.
    Frames sampleOfPause() const;
    // On the sampled thread: ends the pause that ran since the last tick.
    void tick();

    // One line a frame: the file, the offset in it and the function where it has a name.
    static QStringList describe(const Frames &frames);

private:
    void watch();

    const std::chrono::microseconds m_after;
    const int m_threadId;
    std::atomic<qint64> m_pauseStartUs{0};
    std::atomic<bool> m_stopping{false};
    std::thread m_watcher;
};
