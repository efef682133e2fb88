/*
 * Takes a file from its stored version to the catalog's version and makes it ready for use.
 * `migrate` creates the schema, upgrades it or does neither, and then goes through `beforeOpen`.
 * Progress lives in the file's user_version, which each step writes along with its own changes, so
 * an upgrade that stopped resumes after the last recorded step. `finish` runs the same `upgrade`
 * later, on a file that is already open.
 */
#include "core/database/schema/schema_migrator.h"

#include "core/database/connection/database_errors.h"
#include "core/database/schema/migration_context.h"
#include "core/database/schema/schema_alignment.h"
#include "core/database/schema/schema_catalog.h"
#include "core/database/schema/upgrade_steps.h"
#include "core/security/playlist_credential_cipher.h"

#include <QElapsedTimer>

namespace SchemaMigrator {

namespace {
void setVersion(const MigrationContext &context, int version)
{
    context.db.execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void createSchema(const MigrationContext &context)
{
    QElapsedTimer timer;
    timer.start();
    // The version is set last and in the same unit as the tables and indexes: a creation that
    // fails leaves the file at 0, and the next open starts it afresh.
    context.atomically([&] {
        for (const TableDescription *table : SchemaCatalog::tables())
            context.createTable(*table, SchemaCatalog::kVersion);
        context.createIndexes(IndexCatalog::group(IndexGroup::declared));
        context.installCatalogV2MirrorIndexes();
        context.installPerformanceIndexes(QStringLiteral("onCreate"));
        context.installForeignKeyIndexes();
        context.installReplayIndexes();
        context.createIndexes(IndexCatalog::group(IndexGroup::upgradeKept));
        context.installFtsSchema();
        context.analyzeForPlanner(QStringLiteral("onCreate"));
        setVersion(context, SchemaCatalog::kVersion);
    });
    context.perf("DB_MIGRATION", QStringLiteral("onCreate"), QStringLiteral("%1ms").arg(timer.elapsed()));
}

void beforeOpen(const MigrationContext &context)
{
    // Foreign keys stay off until here, so the rewrites above never cascade into other tables.
    SchemaAlignment::align(context);
    context.db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    context.installCatalogV2MirrorIndexes();
}
} // namespace

int storedVersion(SqliteConnection &connection)
{
    return int(connection.scalar(QStringLiteral("PRAGMA user_version")).integer());
}

void upgrade(const MigrationContext &context, int from, int to)
{
    QElapsedTimer timer;
    timer.start();
    const bool keyHeld = context.cipher && context.cipher->hasKey();
    bool waiting = false;
    // The lists have to be in ascending order of version, within each and from one to the next,
    // because each step records its own version as the file's.
    for (const auto steps : {UpgradeSteps::toVersion29(), UpgradeSteps::toVersion59(), UpgradeSteps::fromVersion60()}) {
        for (const UpgradeStep &step : steps) {
            // Once one step waits, the later ones wait too, even those that need no key, so the
            // recorded version never passes a step that has not run. With steps 5, 6 and 7 where 6
            // needs the key, the file stays at 5 and resumes at 6.
            if (waiting || step.version <= from || step.version > to)
                continue;
            if (step.needsKey && !keyHeld) {
                context.log(QStringLiteral("Upgrade to version %1 waits for the credential key").arg(step.version));
                waiting = true;
                continue;
            }
            context.atomically([&] {
                step.run(context);
                setVersion(context, step.version);
            });
        }
    }
    // Outside any transaction: VACUUM cannot run inside one.
    if (context.compactAfterUpgrade) {
        // The steps are already recorded by now, so a failed compaction costs only the space and
        // is reported as a warning.
        try {
            context.compact();
        } catch (const SqliteException &error) {
            context.warn(QStringLiteral("Migration warning (compact): ") + error.message());
        }
    }
    context.perf("DB_MIGRATION", QStringLiteral("onUpgrade"),
                 QStringLiteral("from=%1 to=%2 %3ms").arg(from).arg(to).arg(timer.elapsed()));
}

int migrate(const MigrationContext &context)
{
    const int before = storedVersion(context.db);
    if (before == 0)
        createSchema(context);
    else if (before < SchemaCatalog::kVersion)
        upgrade(context, before, SchemaCatalog::kVersion);
    beforeOpen(context);
    return before;
}

// A new file is created at the full version, so 0 does not count as waiting. The answer is
// meaningful after `migrate`, which leaves a lower version only when a step lacked its key.
bool awaitsKey(SqliteConnection &connection)
{
    const int stored = storedVersion(connection);
    return stored > 0 && stored < SchemaCatalog::kVersion;
}

void finish(const MigrationContext &context)
{
    // As during the open: foreign keys stay off, so the rewrites never cascade into other tables.
    context.db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // Foreign keys have to come back on whether the upgrade succeeds or throws, since the
    // connection stays in use; the exception then goes on to the caller.
    try {
        upgrade(context, storedVersion(context.db), SchemaCatalog::kVersion);
    } catch (...) {
        context.db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        throw;
    }
    context.db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

} // namespace SchemaMigrator
