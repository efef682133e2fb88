#pragma once

// The database thread: runs posted jobs one at a time, in the order they were posted.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class DatabaseWorker {
public:
    using Job = std::function<void()>;

    // Also runs `onIdle` on the thread once no job came for `idleAfter` after the last one.
    DatabaseWorker(std::chrono::milliseconds idleAfter, Job onIdle);
    // Runs every job already posted, then stops the thread.
    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker &) = delete;
    DatabaseWorker &operator=(const DatabaseWorker &) = delete;

    void post(Job job);

private:
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    const std::chrono::milliseconds m_idleAfter{};
    const Job m_onIdle;
    // A job ran since `onIdle` last did.
    bool m_workedSinceIdle = false;
    std::thread m_thread;
};
