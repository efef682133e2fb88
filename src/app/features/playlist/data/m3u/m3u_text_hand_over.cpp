/*
 * Queues texts between one caller and a worker thread started on demand. One mutex guards the
 * queue, its unit count, the end flag and the failure, while one condition variable serves both
 * sides: the worker waits on it for a batch or the end, the caller for room. Both ways of ending
 * set the flag and join the thread.
 */
#include "features/playlist/data/m3u/m3u_text_hand_over.h"

#include <utility>

void M3uTextHandOver::add(const QString &text)
{
    if (!m_worker.joinable()) {
        if (text.size() <= m_inPlaceLeft) {
            m_inPlaceLeft -= text.size();
            m_work(text);
            return;
        }
        m_worker = std::thread([this] { workOnHandedOver(); });
    }
    std::unique_lock lock(m_mutex);
    // The count is tested before the text is added, so even a text larger than the limit gets in
    // once less than the limit waits.
    m_changed.wait(lock, [this] { return m_pendingUnits < kMaxPendingUnits || m_failure; });
    if (m_failure)
        std::rethrow_exception(m_failure);
    m_pendingUnits += text.size();
    m_pending.push_back(text);
    if (m_pendingUnits >= kBatchUnits)
        m_changed.notify_all();
}

void M3uTextHandOver::finish()
{
    endWorker(false);
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void M3uTextHandOver::cancel()
{
    endWorker(true);
}

void M3uTextHandOver::workOnHandedOver()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_pendingUnits >= kBatchUnits || m_ended; });
        // Nothing waits and the end was signalled; a last remainder smaller than a batch is worked
        // on first.
        if (m_pending.empty())
            return;
        // Once awake, everything that waits is worked on before the thread sleeps again.
        while (!m_pending.empty()) {
            const QString text = std::move(m_pending.front());
            m_pending.pop_front();
            lock.unlock();
            try {
                m_work(text);
            } catch (...) {
                lock.lock();
                m_failure = std::current_exception();
                m_pending.clear();
                m_pendingUnits = 0;
                m_changed.notify_all();
                return;
            }
            lock.lock();
            // Subtracted only after the work, so the text in progress still counts towards the
            // limit.
            m_pendingUnits -= text.size();
            m_changed.notify_all();
        }
    }
}

void M3uTextHandOver::endWorker(bool dropPending)
{
    if (!m_worker.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_ended = true;
        if (dropPending) {
            m_pending.clear();
            m_pendingUnits = 0;
        }
    }
    m_changed.notify_all();
    m_worker.join();
}
