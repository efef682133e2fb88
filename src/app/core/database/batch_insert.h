#pragma once

// Bulk inserts in batches: each batch is one transaction of its own, and the event loop runs between
// batches while the database thread writes.
#include "core/database/app_database.h"

#include <functional>
#include <vector>

using ChunkProgress = std::function<void(qsizetype batch, qsizetype batches)>;

inline qsizetype batchCount(qsizetype rows, qsizetype batchSize)
{
    return (rows + batchSize - 1) / batchSize;
}

template<typename Companion>
QCoro::Task<> insertInBatches(AppDatabase &db, std::vector<Companion> rows, qsizetype batchSize,
                              ChunkProgress onChunkProgress = {})
{
    const qsizetype batches = batchCount(qsizetype(rows.size()), batchSize);
    for (qsizetype index = 0; index < batches; ++index) {
        const auto first = rows.begin() + index * batchSize;
        const auto last = rows.begin() + std::min<qsizetype>((index + 1) * batchSize, qsizetype(rows.size()));
        std::vector<Companion> batch(std::make_move_iterator(first), std::make_move_iterator(last));
        auto job = [batch = std::move(batch)](DbSession &s) {
            for (const Companion &row : batch)
                s.insert(row);
        };
        co_await db.write(std::move(job));
        if (onChunkProgress)
            onChunkProgress(index + 1, batches);
    }
}
