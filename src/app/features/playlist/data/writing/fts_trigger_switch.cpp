/*
 * Drops the full-text triggers one statement at a time and rebuilds the indexes through the
 * database object, which also puts the triggers back. withTriggersDisabled joins the two halves
 * around a caller's action and holds that action's exception until the rebuild has run. A direct
 * call of rebuildIndexes passes a failure on to its caller, while the same failure inside
 * withTriggersDisabled ends as a warning in the log. hasAllSyncTriggers only compares the expected
 * names with the schema and repairs nothing.
 */
#include "features/playlist/data/writing/fts_trigger_switch.h"

#include "core/concurrency/background_task.h"
#include "core/database/schema/fts_schema.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"

#include <QElapsedTimer>

namespace {
const QString kCategory = QStringLiteral("PlaylistRepository");
} // namespace

FtsTriggerSwitch::FtsTriggerSwitch(AppDatabase &db)
    : m_db(db)
{
}

QCoro::Task<> FtsTriggerSwitch::disableTriggers()
{
    diagnostics().info(kCategory, QStringLiteral("[FTS] Dropping FTS triggers before bulk insert"));
    for (const QString &name : FtsSchema::allTriggerNames()) {
        // IF EXISTS lets a trigger that is already gone pass without an error, so the call can be
        // repeated. The name is joined into the text because SQLite cannot bind an identifier as a
        // parameter.
        auto job = [name](DbSession &s) { s.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + name); };
        co_await m_db.read(std::move(job));
    }
    diagnostics().info(kCategory, QStringLiteral("[FTS] All 9 FTS triggers dropped"));
}

QCoro::Task<> FtsTriggerSwitch::withTriggersDisabled(std::function<QCoro::Task<>()> action)
{
    co_await disableTriggers();
    std::exception_ptr failure;
    try {
        co_await action();
    } catch (...) {
        // C++ does not allow co_await inside a catch handler, so the exception is only kept here
        // and the rebuild is awaited after the block.
        failure = std::current_exception();
    }
    co_await rebuildLoggingFailure();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> FtsTriggerSwitch::rebuildLoggingFailure()
{
    try {
        co_await rebuildIndexes();
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[FTS] Failed to restore triggers after a disabled block: ") +
                                             redactedErrorText(std::current_exception()));
    }
}

QCoro::Task<> FtsTriggerSwitch::rebuildIndexes()
{
    PerfSpan span = PerfTrace::start(QStringLiteral("FTS"), QStringLiteral("rebuildIndexes"));
    diagnostics().info(kCategory, QStringLiteral("[FTS] Rebuilding FTS indexes…"));
    QElapsedTimer elapsed;
    elapsed.start();
    try {
        // The callback holds span by reference, which works because span lives in this coroutine's
        // frame until the await below is over. A table called movies_fts would be marked as
        // movies_rebuilt.
        std::function<void(const QString &)> onTableDone = [&span](const QString &table) {
            QString label = table;
            label.remove(QStringLiteral("_fts"));
            span.mark(label + QStringLiteral("_rebuilt"));
        };
        co_await m_db.rebuildFtsIndexesAndRestoreTriggers(std::move(onTableDone));
    } catch (...) {
        // The span records the error first; the bare throw then hands the same exception to the
        // caller.
        span.fail(std::current_exception());
        throw;
    }
    span.mark(QStringLiteral("triggers_restored"));
    diagnostics().info(kCategory,
                       QStringLiteral("[FTS] FTS indexes rebuilt and triggers restored in %1ms").arg(elapsed.elapsed()));
    span.end({{QStringLiteral("durationMs"), elapsed.elapsed()}});
}

QCoro::Task<bool> FtsTriggerSwitch::hasAllSyncTriggers()
{
    const QStringList names = FtsSchema::allTriggerNames();
    QStringList placeholders;
    // The type value goes first to match the first question mark of the query; the names follow in
    // the order of their placeholders.
    SqlParams params{QStringLiteral("trigger")};
    for (const QString &name : names) {
        placeholders << QStringLiteral("?");
        params.push_back(name);
    }
    const QString sql =
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name IN (%1)").arg(placeholders.join(QStringLiteral(", ")));
    auto job = [sql, params](DbSession &s) { return s.query(sql, params); };
    const SqlRows rows = co_await m_db.read(std::move(job));
    QSet<QString> present;
    for (const SqlRow &row : rows)
        present.insert(row.at(0).toText());
    QStringList missing;
    for (const QString &name : names) {
        if (!present.contains(name))
            missing << name;
    }
    if (missing.isEmpty())
        co_return true;
    diagnostics().info(kCategory, QStringLiteral("[FTS] Missing sync triggers: ") + missing.join(QStringLiteral(", ")));
    co_return false;
}
