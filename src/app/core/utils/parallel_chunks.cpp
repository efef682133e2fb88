#include "core/utils/parallel_chunks.h"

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
    QtConcurrent::blockingMap(ranges, [&work](const std::pair<qsizetype, qsizetype> &range) { work(range.first, range.second); });
}
