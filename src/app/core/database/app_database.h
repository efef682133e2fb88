#pragma once

// The one local store of the installation. Every statement of every feature runs on one SQLite
// connection on the database thread, one job at a time in the order they were submitted:
//     const auto rows = co_await db.read([](DbSession &s) { return s.select<ChannelsTable>(...); });
//     co_await db.write([&](DbSession &s) { s.insert(ChannelsCompanion::insert(...)); });
// A write is one transaction. Results resolve on the caller's thread; once a job has committed, the
// tables it changed are announced through tablesChanged.
#include "core/concurrency/worker_future.h"
#include "core/database/connection/database_worker.h"
#include "core/database/database_engine.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QSet>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

class BulkLoads;
class PlaylistCredentialCipher;
struct FtsIndex;

template <typename Job> using JobResult = std::invoke_result_t<Job &, DbSession &>;

class AppDatabase : public QObject {
    Q_OBJECT

public:
    static constexpr int kSchemaVersion = 74;
    static constexpr int kFtsDamageCode = 267;

    struct Options {
        // Must hold its key: passwords and PINs cannot be read or written without it.
        std::shared_ptr<const PlaylistCredentialCipher> cipher;
        // The file lies in ".orvikPlayer" under this folder.
        QString documentsDirectory = defaultDocumentsDirectory();
    };

    // Does no file work: the file opens, and its schema is created or upgraded, with the first job.
    explicit AppDatabase(Options options, QObject *parent = nullptr);
    ~AppDatabase() override;

    static QString defaultDocumentsDirectory();

    // Not coroutines themselves: GCC 12 destroys a lambda passed straight to a coroutine twice, so the
    // job is handed over first and only its future is awaited.
    template <typename Job> QCoro::Task<JobResult<Job>> read(Job job) { return awaited(submit(std::move(job), std::nullopt)); }
    template <typename Job> QCoro::Task<JobResult<Job>> write(Job job) { return awaited(submit(std::move(job), Checkpoint::atCommit)); }
    // A write of many pages (a catalogue swap): durable when it resolves, with the copy of its pages from
    // the journal into the file left to the next quiet moment of the database thread.
    template <typename Job> QCoro::Task<JobResult<Job>> bulkWrite(Job job) { return awaited(submit(std::move(job), Checkpoint::later)); }
    QCoro::Task<qint64> execute(QString sql, SqlParams params = {});
    QCoro::Task<SqlRows> query(QString sql, SqlParams params = {});
    // Runs the jobs queued so far, then closes the file. A job asked for after this fails at once with
    // DatabaseClosedException, before its caller goes on: its answer never comes through a later turn
    // of the event loop, when the service that asked may be gone.
    QCoro::Task<> close();

    // Re-writes every source password still stored in plain form; gives the number of rows re-written.
    QCoro::Task<int> migratePlaylistCredentialsAtRest();
    QCoro::Task<> clearAllData();
    // Empties the tables the features fill again (guide programmes, film details, source counts) with the
    // guide sources' download validators, then compacts the file.
    QCoro::Task<> clearNonEssentialCacheData();

    QCoro::Task<> createFtsTriggers();
    QCoro::Task<> repairFtsIndexes();
    // Rebuilds each full-text index and restores its triggers, one transaction per table; calls
    // `onTableDone` with the table's name after each.
    QCoro::Task<> rebuildFtsIndexesAndRestoreTriggers(std::function<void(const QString &)> onTableDone);
    QCoro::Task<> rebuildFtsIndexAndRestoreTriggers(const FtsIndex &index);

    // The loads that set indexes aside while they write (core/database/bulk_load.h).
    BulkLoads &bulkLoads() { return *m_bulkLoads; }
    // Runs `action` (giving a task); when it fails on a damaged full-text index, rebuilds the indexes
    // and runs it once more.
    template <typename Action> auto repairingFtsIndexes(QString label, Action action) -> std::invoke_result_t<Action &>;
    static bool isFtsIndexDamage(const std::exception_ptr &error);

signals:
    void tablesChanged(const QSet<QString> &tables);
    // The same announcement, emitted on the database thread before the job's result is delivered: a
    // receiver connected directly sees every write before its caller does.
    void tablesWritten(const QSet<QString> &tables);

private:
    using Checkpoint = SqliteConnection::Checkpoint;
    // `transaction`: none for a read.
    template <typename Job> WorkerFuture<JobResult<Job>> submit(Job job, std::optional<Checkpoint> transaction);
    template <typename T> static QCoro::Task<T> awaited(WorkerFuture<T> future) { co_return co_await future; }
    // The failure of a job asked for once the database is closing; none while it is open.
    std::exception_ptr closedFailure() const;
    void announce(QSet<QString> tables);
    void reportFtsRepair(const QString &label);
    QCoro::Task<> clearAllDataOnce();

    std::unique_ptr<DatabaseEngine> m_engine;
    std::unique_ptr<BulkLoads> m_bulkLoads;
    std::atomic<bool> m_closing = false;
    // Declared last, so it finishes the queued jobs before the engine goes.
    std::unique_ptr<DatabaseWorker> m_worker;
};

template <typename Job> WorkerFuture<JobResult<Job>> AppDatabase::submit(Job job, std::optional<Checkpoint> transaction)
{
    using Result = JobResult<Job>;
    auto answer = std::make_shared<WorkerAnswer<Result>>();
    auto promise = std::make_shared<QPromise<void>>();
    WorkerFuture<Result> future(promise->future(), answer);
    promise->start();
    if (std::exception_ptr failure = closedFailure()) {
        answer->fail(failure);
        promise->finish();
        return future;
    }
    m_worker->post([this, engine = m_engine.get(), answer, promise, job = std::move(job), transaction]() mutable {
        const bool transactional = transaction.has_value();
        answer->run([&]() -> Result {
            DbSession &session = engine->session();
            if (transactional)
                engine->beginTransaction(*transaction);
            try {
                if constexpr (std::is_void_v<Result>) {
                    job(session);
                    if (transactional)
                        engine->commitTransaction();
                } else {
                    Result result = job(session);
                    if (transactional)
                        engine->commitTransaction();
                    return result;
                }
            } catch (...) {
                if (transactional)
                    engine->rollbackTransaction(std::current_exception());
                throw;
            }
        });
        announce(engine->takeChangedTables());
        answer->handOver();
        promise->finish();
    });
    return future;
}

template <typename Action>
auto AppDatabase::repairingFtsIndexes(QString label, Action action) -> std::invoke_result_t<Action &>
{
    using Task = std::invoke_result_t<Action &>;
    std::exception_ptr failure;
    if constexpr (std::is_same_v<Task, QCoro::Task<>>) {
        try {
            co_await action();
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
    } else {
        try {
            co_return co_await action();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!isFtsIndexDamage(failure))
        std::rethrow_exception(failure);
    reportFtsRepair(label);
    co_await repairFtsIndexes();
    co_return co_await action();
}
