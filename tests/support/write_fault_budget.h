/*
 * Puts temporary SQLite triggers on the chosen tables that count each inserted, updated or deleted
 * row down from a budget and abort the statement once nothing is left. allow() sets the budget and
 * creates the triggers, lift() drops them, and both wait until their job on the database has
 * finished. The counter is an ordinary row in a temporary table, so it takes part in the
 * transaction of the writes it counts.
 */
#pragma once

// Makes the database refuse row writes once a budget of row changes is spent, as a full disk would:
// the failing write rolls back whole (the budget with it) and every later write fails the same way.
#include "core/database/app_database.h"

#include "task_wait.h"

#include <QStringList>

class WriteFaultBudget {
public:
    WriteFaultBudget(AppDatabase &db, QStringList tables)
        : m_db(db)
        , m_tables(std::move(tables))
    {
    }

    void allow(qint64 rowChanges)
    {
        auto job = [tables = m_tables, rowChanges](DbSession &s) {
            s.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS write_budget (remaining INTEGER)"));
            s.execute(QStringLiteral("DELETE FROM write_budget"));
            s.execute(QStringLiteral("INSERT INTO write_budget (remaining) VALUES (?)"), {rowChanges});
            for (const QString &table : tables) {
                for (const QString &operation : operations()) {
                    // The check comes before the count: with a budget of 2 the first two rows see
                    // 2 and 1 and pass, and the third sees 0 and aborts. On a repeated call the
                    // triggers already exist, and only the budget starts afresh.
                    s.execute(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 BEFORE %2 ON %3 BEGIN "
                                             "SELECT RAISE(ABORT, 'database or disk is full') "
                                             "WHERE (SELECT remaining FROM write_budget) <= 0; "
                                             "UPDATE write_budget SET remaining = remaining - 1; END")
                                  .arg(triggerName(table, operation), operation, table));
                }
            }
        };
        ::waitFor(m_db.write(std::move(job)));
    }

    void lift()
    {
        auto job = [tables = m_tables](DbSession &s) {
            for (const QString &table : tables) {
                // The budget table stays behind without effect, as no trigger reads it any more;
                // the next allow() empties and refills it.
                for (const QString &operation : operations())
                    s.execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(triggerName(table, operation)));
            }
        };
        ::waitFor(m_db.write(std::move(job)));
    }

private:
    static QStringList operations() { return {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")}; }
    static QString triggerName(const QString &table, const QString &operation)
    {
        // Both allow() and lift() derive the name here, so that a trigger is dropped under the
        // name it was created with.
        return QStringLiteral("write_fault_%1_%2").arg(table, operation.toLower());
    }

    // Held by reference, so the database must outlive this object.
    AppDatabase &m_db;
    QStringList m_tables;
};
