#pragma once

// The database thread: runs posted jobs one at a time, in the order they were posted.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class DatabaseWorker {
public:
    using Job = std::function<void()>;

    DatabaseWorker();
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
    std::thread m_thread;
};
