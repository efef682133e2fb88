#include "core/database/watched_query.h"

#include <QTimer>

WatchedQueryBase::WatchedQueryBase(AppDatabase &database, QStringList tables, QObject *parent)
    : QObject(parent)
    , m_database(&database)
    , m_tables(std::move(tables))
{
    connect(&database, &AppDatabase::tablesChanged, this, &WatchedQueryBase::onTablesChanged);
}

void WatchedQueryBase::start()
{
    schedule();
}

void WatchedQueryBase::onTablesChanged(const QSet<QString> &tables)
{
    for (const QString &table : std::as_const(m_tables)) {
        if (tables.contains(table)) {
            schedule();
            return;
        }
    }
}

void WatchedQueryBase::schedule()
{
    if (m_running) {
        m_dirty = true;
        return;
    }
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        run();
    });
}

QCoro::Task<> WatchedQueryBase::run()
{
    QPointer<WatchedQueryBase> self(this);
    m_running = true;
    try {
        co_await refresh();
        if (!self || !m_database)
            co_return;
        emit updated();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        const auto *appError = dynamic_cast<const AppException *>(&error);
        emit failed(appError ? appError->message() : QString::fromUtf8(error.what()));
    }
    m_running = false;
    if (m_dirty) {
        m_dirty = false;
        schedule();
    }
}
