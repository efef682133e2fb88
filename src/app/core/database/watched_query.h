#pragma once

// A query that runs again after every committed write to one of the tables it reads. However many
// writes land in one turn of the event loop, it runs once for them.
#include "core/database/app_database.h"

#include <QPointer>
#include <QStringList>

#include <optional>

class WatchedQueryBase : public QObject {
    Q_OBJECT

public:
    WatchedQueryBase(AppDatabase &database, QStringList tables, QObject *parent = nullptr);

    // Runs the query now and after every change to its tables from here on.
    void start();
    // True while a change already announced waits for a run: the value, even one just updated, is
    // older than that change.
    bool hasPendingRun() const { return m_scheduled || m_dirty; }

signals:
    void updated();
    void failed(const QString &message);

protected:
    virtual QCoro::Task<> refresh() = 0;
    AppDatabase &database() const { return *m_database; }

private:
    void onTablesChanged(const QSet<QString> &tables);
    void schedule();
    QCoro::Task<> run();

    QPointer<AppDatabase> m_database;
    QStringList m_tables;
    bool m_scheduled = false;
    bool m_running = false;
    bool m_dirty = false;
};

template <typename T> class WatchedQuery final : public WatchedQueryBase {
public:
    using Query = std::function<T(DbSession &)>;

    WatchedQuery(AppDatabase &database, QStringList tables, Query query, QObject *parent = nullptr)
        : WatchedQueryBase(database, std::move(tables), parent)
        , m_query(std::move(query))
    {
    }

    // The latest result, empty until the first run finished.
    const std::optional<T> &value() const { return m_value; }

protected:
    // The query may be deleted while its read runs; the answer is then dropped.
    QCoro::Task<> refresh() override
    {
        const QPointer<WatchedQuery> self(this);
        T value = co_await database().read(m_query);
        if (self)
            m_value = std::move(value);
    }

private:
    Query m_query;
    std::optional<T> m_value;
};
