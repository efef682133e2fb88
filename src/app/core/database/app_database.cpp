#include "core/database/app_database.h"

#include "core/database/bulk_load.h"
#include "core/database/connection/database_errors.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/concurrency/thread_handover.h"

#include <QStandardPaths>

namespace {
// Long enough that the jobs a refresh runs after its swap come first: the checkpoint would hold them up.
constexpr std::chrono::milliseconds kQuietBeforeCheckpoint{500};

// The key may come later: it is loaded once the file tells whether enciphered texts are stored, and a
// damaged key store leaves the cipher without one (each enciphered text then reads as lost).
std::shared_ptr<const PlaylistCredentialCipher> requireCipher(std::shared_ptr<const PlaylistCredentialCipher> cipher)
{
    if (!cipher)
        throw CredentialCipherException(QStringLiteral("The database needs a credential cipher"),
                                        QStringLiteral("STATE_ERROR"));
    return cipher;
}
} // namespace

AppDatabase::AppDatabase(Options options, QObject *parent)
    : QObject(parent)
    , m_engine(std::make_unique<DatabaseEngine>(std::move(options.documentsDirectory),
                                                requireCipher(std::move(options.cipher))))
    , m_bulkLoads(std::make_unique<BulkLoads>(*this))
    , m_worker(std::make_unique<DatabaseWorker>(kQuietBeforeCheckpoint, [engine = m_engine.get()] { engine->checkpointIfDue(); }))
{
}

AppDatabase::~AppDatabase() = default;

QString AppDatabase::defaultDocumentsDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Not coroutines: GCC 12 mis-destroys coroutine parameters that a lambda init-capture moved from.
QCoro::Task<qint64> AppDatabase::execute(QString sql, SqlParams params)
{
    return read([sql = std::move(sql), params = std::move(params)](DbSession &session) {
        return session.execute(sql, params);
    });
}

QCoro::Task<SqlRows> AppDatabase::query(QString sql, SqlParams params)
{
    return read(
        [sql = std::move(sql), params = std::move(params)](DbSession &session) { return session.query(sql, params); });
}

std::exception_ptr AppDatabase::closedFailure() const
{
    return m_closing ? std::make_exception_ptr(DatabaseClosedException()) : nullptr;
}

QCoro::Task<> AppDatabase::close()
{
    m_closing = true;
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    m_worker->post([engine = m_engine.get(), promise] {
        engine->close();
        promise->finish();
    });
    co_await future;
}

void AppDatabase::announce(QSet<QString> tables)
{
    if (tables.isEmpty())
        return;
    emit tablesWritten(tables);
    thread_handover::handOver(this);
    QMetaObject::invokeMethod(
        this,
        [this, tables = std::move(tables)] {
            thread_handover::takeOver(this);
            emit tablesChanged(tables);
        },
        Qt::QueuedConnection);
}
