#pragma once

// Bulk inserts in batches: each batch is one transaction of its own, and the event loop runs between
// batches while the database thread writes.
#include "core/database/app_database.h"

#include <functional>
#include <optional>
#include <vector>

using ChunkProgress = std::function<void(qsizetype batch, qsizetype batches)>;

inline qsizetype batchCount(qsizetype rows, qsizetype batchSize)
{
    return (rows + batchSize - 1) / batchSize;
}

// Inserts `count` rows that `rowAt` makes one batch at a time (none: skipped), so that a large load is
// never held as rows all at once.
template<typename Companion>
QCoro::Task<qsizetype> insertMadeInBatches(AppDatabase &db, qsizetype count, std::function<std::optional<Companion>(qsizetype)> rowAt,
                                           qsizetype batchSize, ChunkProgress onChunkProgress = {})
{
    const qsizetype batches = batchCount(count, batchSize);
    qsizetype inserted = 0;
    for (qsizetype index = 0; index < batches; ++index) {
        std::vector<Companion> batch;
        for (qsizetype i = index * batchSize; i < std::min((index + 1) * batchSize, count); ++i) {
            if (std::optional<Companion> row = rowAt(i))
                batch.push_back(std::move(*row));
        }
        inserted += qsizetype(batch.size());
        auto job = [batch = std::move(batch)](DbSession &s) {
            for (const Companion &row : batch)
                s.insert(row);
        };
        co_await db.write(std::move(job));
        if (onChunkProgress)
            onChunkProgress(index + 1, batches);
    }
    co_return inserted;
}
