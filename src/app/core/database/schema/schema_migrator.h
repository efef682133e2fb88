#pragma once

// Creates a new file at the current schema version or brings an older one up step by step, then does
// what every open needs: aligns the schema, switches foreign keys on and reinstalls the mirror indexes.
class MigrationContext;
class SqliteConnection;

namespace SchemaMigrator {

int storedVersion(SqliteConnection &connection);
// Runs every step above `from` up to `to`, each in its own transaction that records its version. The
// file opens before the cipher's key loads: the upgrade stops at a step that needs the key while none is
// held, and `finish` takes it up from there.
void upgrade(const MigrationContext &context, int from, int to);
// From the stored version (at most the current one) to the current one; gives the version the file had,
// 0 for a new file.
int migrate(const MigrationContext &context);
// Whether steps wait for the cipher's key.
bool awaitsKey(SqliteConnection &connection);
// The steps that waited, once the key is held, on a file already open.
void finish(const MigrationContext &context);

} // namespace SchemaMigrator
