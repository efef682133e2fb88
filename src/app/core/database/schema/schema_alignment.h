#pragma once

// Brings the file's schema to exactly the current definition, whatever path the file took: creates
// what is missing, rewrites tables whose definition differs (keeping their rows), recreates differing
// indexes and restores the full-text triggers. Runs on every open; a file already current costs one
// read of the schema table. A part that fails is logged and left as it was.
class MigrationContext;

namespace SchemaAlignment {
void align(const MigrationContext &context);
}
