/*
 * Lets callers beyond the limit wait on a queued one-shot outcome, which release() sets for the
 * one at the front.
 */
#include "features/tmdb/data/tmdb_fetch_slots.h"

QCoro::Task<> TmdbFetchSlots::acquire()
{
    if (m_active >= kMaxActive) {
        SharedOutcome<bool> turn;
        m_waiters.push_back(turn);
        co_await turn;
    }
    ++m_active;
}

void TmdbFetchSlots::release()
{
    --m_active;
    if (m_waiters.empty())
        return;
    SharedOutcome<bool> next = m_waiters.front();
    m_waiters.pop_front();
    if (!next.isSet())
        next.set(true);
}
