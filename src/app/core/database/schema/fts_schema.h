#pragma once

// The full-text tables over channel, movie and series names and groups (and the TMDB titles of movies and
// series): external-content FTS5 tables sharing their content table's row ids, kept in step by three
// triggers each.
#include <QString>
#include <QStringList>

#include <array>

struct FtsIndex {
    const char *name;
    const char *contentTable;
    // The indexed columns as SQL (quoted where they are keywords), comma-separated.
    const char *columns;

    QString createSql() const;
    // Empties the index and fills it again from its content table, in row id order: the order a
    // full-text index writes fastest, which FTS5's own 'rebuild' loses when a covering index of the
    // content table leads the scan (several times slower).
    QStringList rebuildSqls() const;
    // For a write that changes a small share of a large table whose ids run up to `lastStoredId`:
    // temporary triggers note the indexed text of each stored row the write changes or removes, and
    // the index then takes the changes, and the rows added above that id, in row id order. Triggers
    // that feed the index row by row cost far more, as every update makes FTS5 flush its buffer.
    QStringList changeNoteSqls(qint64 lastStoredId) const;
    // Applies the noted changes to the index and drops the notes.
    QStringList changeApplySqls(qint64 lastStoredId) const;
    // The insert, delete and update triggers, in that order.
    QStringList triggerNames() const;
    QStringList triggerSqls() const;
};

namespace FtsSchema {
const std::array<FtsIndex, 3> &indexes();
const FtsIndex *forContentTable(const QString &table);
// The nine trigger names in their fixed order; bulk writers drop exactly these.
QStringList allTriggerNames();
} // namespace FtsSchema
