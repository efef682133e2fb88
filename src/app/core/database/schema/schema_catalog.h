#pragma once

// The 27 tables of the schema in their declaration order, and the foreign keys between them.
#include "core/database/tables/table_description.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace SchemaCatalog {

// The file's version: the table definitions of SqlDefaults::kLatestVersion, then steps that only
// rewrite rows.
inline constexpr int kVersion = 74;

const std::vector<const TableDescription *> &tables();
const TableDescription *table(const QString &name);
// The tables a delete in `parent` also changes through ON DELETE CASCADE or SET NULL, transitively.
QSet<QString> dependents(const QString &parent);

} // namespace SchemaCatalog
