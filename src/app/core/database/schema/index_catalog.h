#pragma once

// Every index the schema knows: those declared with the tables, those the installers add, and those
// that only upgrade steps made. All are created with the same statement form, so a file created new
// and a file brought up by the upgrade steps end with the same index definitions.
#include <QString>

#include <vector>

enum class IndexGroup {
    declared,
    catalogMirror,
    performance,
    foreignKey,
    replay,
    // Made by an upgrade step and kept: new files get them too, so both kinds of file agree.
    upgradeKept,
    // Made by an early upgrade step and dropped by a later one.
    upgradeDropped,
};

struct IndexDescription {
    const char *name;
    const char *table;
    // The key columns as SQL, sort words included.
    const char *columns;
    IndexGroup group;
    bool unique = false;
    const char *where = nullptr;
    // For a unique index: settles rows that would break it, run before the index is created.
    const char *settleDuplicatesSql = nullptr;

    QString createSql() const;
    QString dropSql() const;
};

namespace IndexCatalog {

const std::vector<IndexDescription> &all();
const IndexDescription &byName(const char *name);
// The indexes of a file at the current version, in creation order.
std::vector<const IndexDescription *> current();
std::vector<const IndexDescription *> group(IndexGroup group);

} // namespace IndexCatalog
