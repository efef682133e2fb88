#pragma once

// Creates a new file at the current schema version or brings an older one up step by step, then does
// what every open needs: aligns the schema, switches foreign keys on and reinstalls the mirror indexes.
class MigrationContext;
class SqliteConnection;

namespace SchemaMigrator {

int storedVersion(SqliteConnection &connection);
// Runs every step above `from` up to `to`, each in its own transaction that records its version.
void upgrade(const MigrationContext &context, int from, int to);
// From the stored version (at most the current one) to the current one; gives the version the file had,
// 0 for a new file.
int migrate(const MigrationContext &context);

} // namespace SchemaMigrator
