#include "core/database/schema/schema_migrator.h"

#include "core/database/schema/migration_context.h"
#include "core/database/schema/schema_alignment.h"
#include "core/database/schema/schema_catalog.h"
#include "core/database/schema/upgrade_steps.h"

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
    for (const auto steps : {UpgradeSteps::toVersion29(), UpgradeSteps::toVersion59(), UpgradeSteps::fromVersion60()}) {
        for (const UpgradeStep &step : steps) {
            if (step.version <= from || step.version > to)
                continue;
            context.atomically([&] {
                step.run(context);
                setVersion(context, step.version);
            });
        }
    }
    if (context.compactAfterUpgrade)
        context.perOperation(QStringLiteral("compact"), [&] { context.compact(); });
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

} // namespace SchemaMigrator
