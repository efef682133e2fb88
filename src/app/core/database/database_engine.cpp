/*
 * Opens the SQLite file when the first job asks for a session, and from then on keeps the
 * connection, the session and the published source logins in step. session() runs open(), which
 * refuses a file with a newer schema, applies the settings, migrates and then builds the session.
 * A job's writes run between begin and commit or rollback; takeChangedTables() then names the
 * touched tables and reads the logins again when playlists is among them. The transaction calls
 * use the connection without a null check, so session() has to succeed before them. close() is
 * final.
 */
#include "core/database/database_engine.h"

#include "core/database/connection/database_errors.h"
#include "core/database/connection/database_file_locator.h"
#include "core/database/schema/fts_schema.h"
#include "core/database/schema/migration_context.h"
#include "core/database/schema/schema_catalog.h"
#include "core/database/schema/schema_migrator.h"
#include "core/database/stored_source_logins.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/services/diagnostics_logger.h"

#include <sqlite3.h>

namespace {
struct ConnectionSetting {
    const char *statement;
    const char *label;
};

// The negative cache_size counts KiB, so -16000 allows about 16 MB; the busy timeout is in
// milliseconds. Under WAL, synchronous=NORMAL can lose the latest commits in a power cut but keeps
// the file consistent.
constexpr ConnectionSetting kConnectionSettings[] = {
    {"PRAGMA journal_mode=WAL;", "journal_mode=WAL"},     {"PRAGMA secure_delete=ON;", "secure_delete"},
    {"PRAGMA busy_timeout=5000;", "busy_timeout=5000"},   {"PRAGMA cache_size=-16000;", "cache_size=-16000"},
    {"PRAGMA synchronous=NORMAL;", "synchronous=NORMAL"}, {"PRAGMA temp_store=MEMORY;", "temp_store=MEMORY"},
};

// Tables that takeChangedTables() leaves out of the changes. The match on an index name is by
// prefix, so it also covers the shadow tables SQLite keeps beside a full-text table, such as its
// name plus "_data". An ordinary table whose name starts that way would be hidden too.
bool isInternalTable(const QString &table)
{
    if (table.startsWith(QLatin1String("sqlite_")) || table.startsWith(QLatin1String("orvik_rebuild_")))
        return true;
    for (const FtsIndex &fts : FtsSchema::indexes()) {
        if (table.startsWith(QLatin1String(fts.name)))
            return true;
    }
    return false;
}

// A std::exception ends here, so session() still hands out its session when the waiting steps
// fail.
void finishUpgrade(SqliteConnection &connection, const PlaylistCredentialCipher *cipher)
{
    MigrationContext context(connection);
    context.cipher = cipher;
    try {
        SchemaMigrator::finish(context);
    } catch (const std::exception &error) {
        // The file keeps the version it had: the next start tries again.
        DiagnosticsLogger::developerLog(QStringLiteral("DB"), QStringLiteral("[DB] The upgrade that waited for the key failed: %1")
                                                                  .arg(QString::fromUtf8(error.what())));
    }
}
} // namespace

DatabaseEngine::DatabaseEngine(QString documentsDirectory, std::shared_ptr<const PlaylistCredentialCipher> cipher)
    : m_documentsDirectory(std::move(documentsDirectory))
    , m_cipher(std::move(cipher))
{
    m_sinceConstruction.start();
}

DatabaseEngine::~DatabaseEngine() = default;

DbSession &DatabaseEngine::session()
{
    if (m_closed)
        throw DatabaseClosedException();
    // m_session is set near the end of open(), so an open that threw before that leaves it null
    // and the next call starts over.
    if (!m_session)
        open();
    // The key loaded since the file opened: the upgrade steps that waited for it run first.
    if (m_loginsReadWithoutKey && m_cipher->hasKey() && SchemaMigrator::awaitsKey(*m_connection)) {
        finishUpgrade(*m_connection, m_cipher.get());
        // Also clears m_loginsReadWithoutKey while the key is loaded, so a failed finish is not
        // repeated for each job.
        refreshSourceLogins();
    }
    return *m_session;
}

void DatabaseEngine::open()
{
    QElapsedTimer timer;
    timer.start();
    const QString path = DatabaseFileLocator(m_documentsDirectory).resolve();
    const qint64 resolveMs = timer.elapsed();
    // Held locally until the version is accepted: a throw before that leaves the members as they
    // were.
    auto connection = std::make_unique<SqliteConnection>(path);
    MigrationContext context(*connection);
    context.cipher = m_cipher.get();
    context.perf("DB_INIT", QStringLiteral("lazy_open_prepare"),
                 QStringLiteral("%1ms path=%2").arg(resolveMs).arg(path));
    // A newer file is refused before any setting or step can change it. Until it is accepted, closing
    // the connection does no checkpoint: that would write the journal into the file and delete it.
    sqlite3_db_config(connection->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const int stored = SchemaMigrator::storedVersion(*connection);
    if (stored > SchemaCatalog::kVersion)
        throw DatabaseTooNewException(stored, SchemaCatalog::kVersion);
    sqlite3_db_config(connection->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // Only the pointer moves. `context` refers to the connection object itself and stays valid for
    // the migration below.
    m_connection = std::move(connection);
    applyConnectionSettings();

    timer.restart();
    int before = 0;
    try {
        // The version found before migrating; 0 stands for a file that was just created, logged as
        // wasCreated=true.
        before = SchemaMigrator::migrate(context);
    } catch (...) {
        // Closed, so that the next job starts the open over on a clean connection.
        m_connection.reset();
        throw;
    }
    context.perf("DB_INIT", QStringLiteral("beforeOpen"),
                 QStringLiteral("step=%1ms total=%2ms wasCreated=%3 versionBefore=%4 versionNow=%5")
                     .arg(timer.elapsed())
                     .arg(m_sinceConstruction.elapsed())
                     .arg(before == 0 ? QStringLiteral("true") : QStringLiteral("false"))
                     .arg(before == 0 ? QStringLiteral("null") : QString::number(before))
                     .arg(SchemaCatalog::kVersion));
    // Drops the changes recorded while migrating, or the first job would report them as its own.
    m_connection->discardChanges();
    m_session = std::make_unique<DbSession>(*m_connection, *m_cipher);
    refreshSourceLogins();
}

void DatabaseEngine::refreshSourceLogins()
{
    if (!m_connection)
        return;
    // Noted before the read: if the key loads meanwhile, the flag stays true and a later job reads
    // the logins again.
    m_loginsReadWithoutKey = !m_cipher->hasKey();
    try {
        m_sourceLogins.replace(StoredSourceLogins::read(*m_connection, m_cipher.get()));
    } catch (const SqliteException &error) {
        // After a failed read nothing stays published, rather than a list that may be out of date.
        m_sourceLogins.withdraw();
        DiagnosticsLogger::developerLog(QStringLiteral("DB"), QStringLiteral("[DB] Failed to read the sources' logins: %1").arg(error.message()));
    }
}

void DatabaseEngine::applyConnectionSettings()
{
    // Each setting has its own try, so one that fails is logged and the rest still apply.
    for (const ConnectionSetting &setting : kConnectionSettings) {
        try {
            m_connection->query(QLatin1String(setting.statement));
        } catch (const SqliteException &error) {
            DiagnosticsLogger::developerLog(
                QStringLiteral("DB"),
                QStringLiteral("[DB] Failed to apply %1: %2").arg(QLatin1String(setting.label), error.message()));
        }
    }
}

void DatabaseEngine::beginTransaction(SqliteConnection::Checkpoint checkpoint)
{
    m_connection->begin(checkpoint);
}

void DatabaseEngine::checkpointIfDue()
{
    if (!m_connection)
        return;
    try {
        m_connection->checkpointIfDue();
    } catch (const SqliteException &error) {
        DiagnosticsLogger::developerLog(QStringLiteral("DB"), QStringLiteral("[DB] Checkpoint failed: %1").arg(error.message()));
    }
}

void DatabaseEngine::commitTransaction()
{
    m_connection->commit();
}

void DatabaseEngine::rollbackTransaction(std::exception_ptr cause)
{
    // Forgotten first, so the undone changes are not reported even if the rollback itself throws.
    m_connection->discardChanges();
    m_connection->rollback(std::move(cause));
}

QSet<QString> DatabaseEngine::takeChangedTables()
{
    if (!m_connection)
        return {};
    const TableChanges changes = m_connection->takeChanges();
    QSet<QString> tables;
    for (const QString &table : changes.tables) {
        if (!isInternalTable(table))
            tables.insert(table);
    }
    // Rows removed by a cascade belong to other tables, so a delete also reports the tables that
    // depend on the one named.
    for (const QString &table : changes.deleted)
        tables.unite(SchemaCatalog::dependents(table));
    // Before the job's caller resumes, so that what it does next strips a login it just stored.
    if (tables.contains(QStringLiteral("playlists")) || (m_loginsReadWithoutKey && m_cipher->hasKey()))
        refreshSourceLogins();
    return tables;
}

void DatabaseEngine::close()
{
    m_closed = true;
    m_sourceLogins.withdraw();
    // The session holds a reference to the connection, so it goes first.
    m_session.reset();
    m_connection.reset();
}
