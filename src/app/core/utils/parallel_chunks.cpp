#include "core/utils/parallel_chunks.h"

#include "core/concurrency/thread_handover.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <vector>

void forEachChunk(qsizetype count, qsizetype itemsPerChunk, const std::function<void(qsizetype, qsizetype)> &work)
{
    const qsizetype chunks = std::min<qsizetype>(QThread::idealThreadCount(), count / std::max<qsizetype>(1, itemsPerChunk));
    if (chunks < 2) {
        work(0, count);
        return;
    }
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    const qsizetype size = (count + chunks - 1) / chunks;
    for (qsizetype begin = 0; begin < count; begin += size)
        ranges.emplace_back(begin, std::min(count, begin + size));
    // The items go to the pool's threads and come back through QtConcurrent's own locks: one mark for the
    // way there, another for the way back, so that no two chunks seem ordered by them.
    thread_handover::handOver(&ranges);
    QtConcurrent::blockingMap(ranges, [&ranges, &work](const std::pair<qsizetype, qsizetype> &range) {
        thread_handover::takeOver(&ranges);
        work(range.first, range.second);
        thread_handover::handOver(&work);
    });
    thread_handover::takeOver(&work);
}
