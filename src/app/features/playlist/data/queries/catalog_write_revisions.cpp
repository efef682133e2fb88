/*
 * Turns the database's signal about written tables into counters, and lets a caller wait for
 * queued writes.
 */
#include "features/playlist/data/queries/catalog_write_revisions.h"

CatalogWriteRevisions::CatalogWriteRevisions(AppDatabase &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    // A direct connection counts in the emitting thread, before the signal returns; hence the
    // atomic counters.
    connect(&db, &AppDatabase::tablesWritten, this, &CatalogWriteRevisions::count, Qt::DirectConnection);
}

QCoro::Task<> CatalogWriteRevisions::settle()
{
    co_await m_db.query(QStringLiteral("SELECT 1"));
}

void CatalogWriteRevisions::count(const QSet<QString> &tables)
{
    // One signal naming both tables counts once.
    if (tables.contains(QStringLiteral("channels")) || tables.contains(QStringLiteral("hidden_channels")))
        ++m_liveMergeInput;
    if (tables.contains(QStringLiteral("movies")))
        ++m_movies;
    if (tables.contains(QStringLiteral("series")))
        ++m_series;
}
