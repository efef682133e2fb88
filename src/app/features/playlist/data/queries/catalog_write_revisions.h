#pragma once

// Counts the committed writes of the catalogue tables that the read side's memos and caches depend on:
// a memo filled at one revision is reused only while that revision is current. They are counted on the
// database thread before the write completes, so a read that follows a write never sees the old revision.
#include "core/database/app_database.h"

#include <QObject>

#include <atomic>

class CatalogWriteRevisions : public QObject {
    Q_OBJECT

public:
    explicit CatalogWriteRevisions(AppDatabase &db, QObject *parent = nullptr);

    // Writes to `channels` and `hidden_channels`.
    qint64 liveMergeInput() const { return m_liveMergeInput; }
    qint64 movies() const { return m_movies; }
    qint64 series() const { return m_series; }

    // Completes once every statement queued before it has run, so the revisions read afterwards count
    // every write that was queued before the caller asked.
    QCoro::Task<> settle();

private:
    void count(const QSet<QString> &tables);

    AppDatabase &m_db;
    std::atomic<qint64> m_liveMergeInput = 0;
    std::atomic<qint64> m_movies = 0;
    std::atomic<qint64> m_series = 0;
};
