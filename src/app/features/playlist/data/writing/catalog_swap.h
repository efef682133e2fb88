#pragma once

// The one moment a refresh changes what a user sees of a source. Everything a refresh or a first load
// writes (the series library, the live channels, the movies, the source's own row) is gathered as steps
// and run as one transaction: until it commits, every read and the file after a kill, a crash or a full
// disk hold the old list whole; from its commit on, the new one. The new list is prepared beside the old
// one (downloaded, parsed, sorted against the stored keys) before the swap, so the swap only writes.
//
// A table the swap writes a fair share of has its full-text upkeep set aside inside that same
// transaction and brought up to date before it commits (rebuilt whole, or given the swap's changes when
// they are a small share of the table), and its read-only indexes too when the share is larger still
// (the rules of core/database/bulk_load.h): a swap cut short leaves the indexes and triggers as they
// were, along with the rows.
#include "core/database/app_database.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <vector>

// Where the time of one swap went, in milliseconds (measured on the database thread).
struct CatalogSwapTimings {
    qint64 setAside = 0;
    qint64 rows = 0;
    qint64 indexes = 0;
    qint64 fullText = 0;
    // The processor time of the rows and of the full-text upkeep, on the database thread alone.
    qint64 rowsCpu = 0;
    qint64 fullTextCpu = 0;
    // From the steps' start to the end of the rebuilds.
    qint64 total = 0;
    // As the caller waited: the queue before the job, the job, its commit.
    qint64 wall = 0;
    // The rows each step wrote, by the step's label.
    QList<std::pair<QString, qint64>> steps;
};

class CatalogSwap {
public:
    // Writes rows inside the swap's transaction; gives the number of rows it wrote (for the timings).
    using Step = std::function<qint64(DbSession &)>;

    // Announces `rows` writes (inserts, updates and deletes) into `table`, to judge whether setting its
    // indexes aside pays; announcements of one table add up.
    void writes(const QString &table, qint64 rows);
    void add(QString label, Step step);
    bool isEmpty() const { return m_steps.empty(); }

    // Runs every step, in the order they were added, as one transaction, durable when this resolves
    // (AppDatabase::bulkWrite).
    QCoro::Task<CatalogSwapTimings> commit(AppDatabase &db);

private:
    QList<std::pair<QString, qint64>> m_writes;
    std::vector<std::pair<QString, Step>> m_steps;
};
