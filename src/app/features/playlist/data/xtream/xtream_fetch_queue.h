#pragma once

// The one line every download of an Xtream source waits in: category loads and full syncs of live,
// movies and series of one source run strictly one after another, in the order they were asked for;
// sources run side by side, and a failed fetch does not hold up the next.
#include "core/concurrency/shared_task.h"

#include <functional>

class XtreamFetchQueue {
public:
    using Fetch = std::function<QCoro::Task<>()>;

    // Completes with the fetch's own outcome, failure included.
    SharedTask<> enqueue(qint64 playlistId, Fetch fetch);
    // Drops the source's tail; fetches already placed still run.
    void forget(qint64 playlistId);
    bool hasTail(qint64 playlistId) const { return m_tails.contains(playlistId); }

private:
    static QCoro::Task<> runAfter(std::optional<SharedTask<>> previous, qint64 playlistId, Fetch fetch);

    RunningByKey<qint64> m_tails;
};
