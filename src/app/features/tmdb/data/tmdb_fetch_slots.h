#pragma once

// At most three TMDB details fetches at a time, movies and series together; the others wait in the
// order they came, and each finished fetch lets the next one in.
#include "core/network/shared_outcome.h"

#include <QCoro/QCoroTask>

#include <deque>

class TmdbFetchSlots {
public:
    static constexpr int kMaxActive = 3;

    // Runs `fetch` once a slot is free, and frees it however `fetch` ends.
    template <typename Fetch> auto run(Fetch fetch) -> decltype(fetch())
    {
        co_await acquire();
        try {
            auto result = co_await fetch();
            release();
            co_return result;
        } catch (...) {
            release();
            throw;
        }
    }

    int active() const { return m_active; }

private:
    QCoro::Task<> acquire();
    void release();

    int m_active = 0;
    std::deque<SharedOutcome<bool>> m_waiters;
};
