/*
 * Hands jobs from posting threads to one worker thread through a queue guarded by a mutex. The
 * worker takes a job under the lock but runs it unlocked, so posting does not wait for a running
 * job. Destruction sets a stop flag, and the loop ends once the queue is empty.
 */
#include "core/database/connection/database_worker.h"

#include <stdexcept>

DatabaseWorker::DatabaseWorker(std::chrono::milliseconds idleAfter, Job onIdle)
    : m_idleAfter(idleAfter)
    , m_onIdle(std::move(onIdle))
    , m_thread([this] { loop(); })
{
}

DatabaseWorker::~DatabaseWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void DatabaseWorker::post(Job job)
{
    // Waiting on the database thread for a job queued behind the current one would never end.
    if (std::this_thread::get_id() == m_thread.get_id())
        throw std::logic_error("a database job was started from inside a database job");
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void DatabaseWorker::loop()
{
    while (true) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            const auto woken = [this] { return m_stopping || !m_jobs.empty(); };
            if (m_onIdle && m_workedSinceIdle) {
                if (!m_wake.wait_for(lock, m_idleAfter, woken)) {
                    // Cleared before the call, so onIdle runs once per quiet spell and the next
                    // round waits without a time limit until a job comes.
                    m_workedSinceIdle = false;
                    lock.unlock();
                    m_onIdle();
                    continue;
                }
            } else {
                m_wake.wait(lock, woken);
            }
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_workedSinceIdle = true;
        }
        job();
    }
}
