// The maintenance operations of AppDatabase: full-text repair, clearing local data and re-encrypting
// passwords left in plain form.
#include "core/database/app_database.h"

#include "core/database/schema/fts_schema.h"
#include "core/database/tables/playlists_table.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/services/diagnostics_logger.h"

#include <QDebug>

namespace {
const QString kLogName = QStringLiteral("DB");

// Deleted in this order; the remaining tables empty through their cascading foreign keys.
constexpr const char *kClearedTables[] = {
    "playback_progress",
    "replay_playback_progress",
    "episode_watch_progress",
    "new_episodes_state",
    "epg_source_programs",
    "epg_source_tombstones",
    "epg_sources",
    "epg_reminders",
    "epg_offsets",
    "episodes",
    "seasons",
    "series",
    "movies",
    "channels",
    "programs",
    "favorites",
    "tmdb_metadata",
    "hidden_categories",
    "hidden_channels",
    "category_orders",
    "playlist_orders",
    "playlists",
    "profiles",
};

// Emptied in one transaction by clearNonEssentialCacheData(). The playlists and the guide sources
// themselves stay, which is why the sources' validators are reset in that same transaction.
constexpr const char *kCacheTables[] = {"programs", "epg_source_programs", "tmdb_metadata", "playlist_metadatas"};

// Runs in the session of the calling job and opens no transaction, so the triggers commit or roll
// back with whatever that job does around them.
void createTriggers(DbSession &session, const FtsIndex &index)
{
    for (const QString &sql : index.triggerSqls())
        session.execute(sql);
}
} // namespace

// Tells whether a failed job is worth repeating after an index rebuild. `error` must not be null,
// since rethrowing a null pointer is undefined. The extended code is compared because the primary
// one is too coarse: 267 & 0xff is 11, which SQLite shares among other kinds of corruption.
bool AppDatabase::isFtsIndexDamage(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FailedRollbackException &failure) {
        // A failed rollback hides the error that started it, so the check goes on with the cause;
        // a missing cause counts as no index damage.
        return failure.cause() && isFtsIndexDamage(failure.cause());
    } catch (const SqliteException &failure) {
        return failure.extendedCode() == kFtsDamageCode;
    } catch (...) {
        return false;
    }
}

void AppDatabase::reportFtsRepair(const QString &label)
{
    qInfo().noquote() << QStringLiteral(
                             "[DB] FTS index damaged during %1 (code %2): rebuilding the indexes and retrying")
                             .arg(label)
                             .arg(kFtsDamageCode);
}

QCoro::Task<> AppDatabase::createFtsTriggers()
{
    // read() here means only that submit() opens no transaction around the job; the statements
    // still run on the database thread in a single turn.
    co_await read([](DbSession &session) {
        for (const FtsIndex &index : FtsSchema::indexes())
            createTriggers(session, index);
    });
}

QCoro::Task<> AppDatabase::repairFtsIndexes()
{
    for (const FtsIndex &index : FtsSchema::indexes()) {
        // Each index gets its own transaction, so one already rebuilt stays rebuilt when a later
        // one fails. Triggers are left as they are, unlike in rebuildFtsIndexAndRestoreTriggers().
        co_await write([&index](DbSession &session) {
            for (const QString &sql : index.rebuildSqls())
                session.execute(sql);
        });
    }
}

// `onTableDone` must hold a callable: it is called without a check, after the table's transaction
// has committed. The first failure ends the loop, and the remaining tables are not reported.
QCoro::Task<> AppDatabase::rebuildFtsIndexesAndRestoreTriggers(std::function<void(const QString &)> onTableDone)
{
    for (const FtsIndex &index : FtsSchema::indexes()) {
        co_await rebuildFtsIndexAndRestoreTriggers(index);
        onTableDone(QLatin1String(index.name));
    }
}

QCoro::Task<> AppDatabase::rebuildFtsIndexAndRestoreTriggers(const FtsIndex &index)
{
    // Content and triggers share one transaction, so triggers never come back over an index whose
    // rebuild failed. The job holds `index` by reference: it must outlive the task.
    co_await write([&index](DbSession &session) {
        for (const QString &sql : index.rebuildSqls())
            session.execute(sql);
        createTriggers(session, index);
    });
}

QCoro::Task<> AppDatabase::clearAllDataOnce()
{
    // One transaction for the whole list: a failure on any table brings back the rows of those
    // before it, so a second attempt starts from the full data.
    co_await write([](DbSession &session) {
        for (const char *table : kClearedTables)
            session.execute(QLatin1String("DELETE FROM ") + quoteIdentifier(QString::fromLatin1(table)));
    });
}

QCoro::Task<> AppDatabase::clearAllData()
{
    DiagnosticsLogger::developerLog(kLogName, QStringLiteral("[DB] Clearing all data from database..."));
    // Passed as a lambda because a task runs only once, and the repair path needs a fresh one for
    // its second attempt. If that fails too, the exception leaves here and the success line is not
    // logged.
    co_await repairingFtsIndexes(QStringLiteral("clearAllData"), [this] { return clearAllDataOnce(); });
    DiagnosticsLogger::developerLog(kLogName, QStringLiteral("[OK] Database cleared."));
}

QCoro::Task<> AppDatabase::clearNonEssentialCacheData()
{
    DiagnosticsLogger::developerLog(kLogName, QStringLiteral("Clearing non-essential cached data..."));
    co_await write([](DbSession &session) {
        for (const char *table : kCacheTables)
            session.execute(QLatin1String("DELETE FROM ") + quoteIdentifier(QString::fromLatin1(table)));
        // A guide's validators stand for the programmes just removed: kept, a "not modified" answer would
        // leave the guide empty.
        session.execute(QStringLiteral("UPDATE epg_sources SET http_etag = NULL, http_last_modified = NULL"));
    });
    // Outside any transaction: VACUUM cannot run inside one.
    for (const auto &[label, sql] : {std::pair{"wal_checkpoint", "PRAGMA wal_checkpoint(TRUNCATE)"},
                                     std::pair{"vacuum", "VACUUM"}, std::pair{"analyze", "ANALYZE"}}) {
        // Caught per statement, so a failed checkpoint still lets VACUUM and ANALYZE run. The rows
        // are already deleted and committed by now; a failure here costs only the compaction or
        // the statistics.
        try {
            co_await query(QLatin1String(sql));
        } catch (const AppException &error) {
            DiagnosticsLogger::developerLog(
                kLogName, QStringLiteral("Maintenance warning (%1): %2").arg(QLatin1String(label), error.message()));
        }
    }
    DiagnosticsLogger::developerLog(kLogName, QStringLiteral("Non-essential cache data cleared."));
}

QCoro::Task<int> AppDatabase::migratePlaylistCredentialsAtRest()
{
    const int rewritten = co_await write([](DbSession &session) {
        int count = 0;
        // Plain SQL gives the password as it is stored, which is what isEncrypted() has to judge.
        for (const SqlRow &row :
             session.query(QStringLiteral("SELECT id, password FROM playlists WHERE password IS NOT NULL"))) {
            const QString stored = row.at(1).toText();
            // Makes the migration repeatable: with 5 passwords of which 2 are encrypted, the first
            // run gives 3 and the next one 0.
            if (PlaylistCredentialCipher::isEncrypted(stored))
                continue;
            // Only the password is set, so the update leaves the row's other columns alone.
            PlaylistsCompanion password;
            password.password = stored;
            session.update(password, QStringLiteral("\"id\" = ?"), {row.at(0)});
            ++count;
        }
        return count;
    });
    // No plain password may stay behind in the write-ahead log.
    if (rewritten > 0)
        co_await query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    co_return rewritten;
}
