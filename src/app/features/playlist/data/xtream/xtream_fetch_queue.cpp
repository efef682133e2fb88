/*
 * Builds a chain of fetches per playlist: each new task first awaits the one that was last in
 * line, then runs its own fetch and becomes the new tail.
 */
#include "features/playlist/data/xtream/xtream_fetch_queue.h"

#include "core/services/perf_trace.h"

#include <QElapsedTimer>

namespace {
const QString kArea = QStringLiteral("XTREAM_FETCH_QUEUE");
const QString kName = QStringLiteral("playlist");
} // namespace

SharedTask<> XtreamFetchQueue::enqueue(qint64 playlistId, Fetch fetch)
{
    // Read the old tail before storing the new one, or the task would wait for itself.
    std::optional<SharedTask<>> previous = m_tails.find(playlistId);
    PerfTrace::event(kArea, kName, previous ? QStringLiteral("QUEUED") : QStringLiteral("START_IMMEDIATE"),
                     {{QStringLiteral("playlistId"), playlistId}, {QStringLiteral("hasPrevious"), bool(previous)}});
    SharedTask<> operation = SharedTask<>::start(runAfter(std::move(previous), playlistId, std::move(fetch)));
    m_tails.put(playlistId, operation);
    return operation;
}

void XtreamFetchQueue::forget(qint64 playlistId)
{
    m_tails.forget(playlistId);
}

// Takes its arguments by value, so the coroutine frame keeps the previous task and the fetch, with
// its captures, alive after enqueue() has returned.
QCoro::Task<> XtreamFetchQueue::runAfter(std::optional<SharedTask<>> previous, qint64 playlistId, Fetch fetch)
{
    QElapsedTimer waited;
    waited.start();
    if (previous) {
        try {
            co_await *previous;
        } catch (...) {
            // The previous fetch's failure belongs to its own caller.
        }
    }
    PerfTrace::event(kArea, kName, QStringLiteral("DEQUEUED"),
                     {{QStringLiteral("playlistId"), playlistId}, {QStringLiteral("waitMs"), waited.elapsed()}});
    co_await fetch();
}
