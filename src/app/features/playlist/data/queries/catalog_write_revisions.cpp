#include "features/playlist/data/queries/catalog_write_revisions.h"

#include <coroutine>

namespace {

// Resumes on `context`'s thread behind every event already posted to it. A job's answer can be taken
// before the announcement that the worker posted ahead of it was delivered; this turn delivers it.
struct BehindPostedEvents {
    QObject *context;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        QMetaObject::invokeMethod(context, [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const {}
};

} // namespace

CatalogWriteRevisions::CatalogWriteRevisions(AppDatabase &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    connect(&db, &AppDatabase::tablesChanged, this, &CatalogWriteRevisions::count);
}

QCoro::Task<> CatalogWriteRevisions::settle()
{
    co_await m_db.query(QStringLiteral("SELECT 1"));
    co_await BehindPostedEvents{this};
}

void CatalogWriteRevisions::count(const QSet<QString> &tables)
{
    if (tables.contains(QStringLiteral("channels")) || tables.contains(QStringLiteral("hidden_channels")))
        ++m_liveMergeInput;
    if (tables.contains(QStringLiteral("movies")))
        ++m_movies;
    if (tables.contains(QStringLiteral("series")))
        ++m_series;
}
