#include "core/utils/parallel_chunks.h"

#include "core/concurrency/worker_future.h"

#include <QThread>

#include <algorithm>
#include <exception>
#include <vector>

void forEachChunk(qsizetype count, qsizetype itemsPerChunk, const std::function<void(qsizetype, qsizetype)> &work)
{
    const qsizetype chunks = std::min<qsizetype>(QThread::idealThreadCount(), count / std::max<qsizetype>(1, itemsPerChunk));
    if (chunks < 2) {
        work(0, count);
        return;
    }
    const qsizetype size = (count + chunks - 1) / chunks;
    // The first chunk is this thread's own; waiting for the others runs any that no pool thread took yet.
    // Every chunk is waited for, also after a failure: they all read `work`.
    std::vector<WorkerFuture<void>> others;
    for (qsizetype begin = size; begin < count; begin += size)
        others.push_back(runOnWorker([&work, begin, end = std::min(count, begin + size)] { work(begin, end); }));
    std::exception_ptr failure;
    try {
        work(0, size);
    } catch (...) {
        failure = std::current_exception();
    }
    for (WorkerFuture<void> &chunk : others) {
        try {
            chunk.takeResult();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}
