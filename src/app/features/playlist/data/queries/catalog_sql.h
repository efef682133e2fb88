#pragma once

// Small pieces of the catalogue's read statements. Every value is bound as a parameter; names of
// columns come from the code only.
#include "core/database/connection/sql_value.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace CatalogSql {

// " AND <column> IN (?, ...)" (or NOT IN), the values bound in order; nothing for no values.
QString andIn(const QString &column, const QStringList &values, SqlParams &params);
QString andNotIn(const QString &column, const QSet<QString> &values, SqlParams &params);
// " <column> IN (?, ...)" for row ids, bound in order; " 0" (nothing matches) for no ids.
QString idIn(const QString &column, const QList<qint64> &ids, SqlParams &params);
// " AND <column> = ?" for a non-empty value, else nothing.
QString andEquals(const QString &column, const QString &value, SqlParams &params);
// The group rule of live lists: the groups list when it is not empty, else a non-empty group.
QString andGroupRule(const QString &column, const QStringList &groupsIn, const QString &group, SqlParams &params);

// " <column> LIKE ? ESCAPE '\'" bound to "%text%", with the user's "%", "_" and "\" taken literally.
QString containsLike(const QString &column, const QString &text, SqlParams &params);
// The same pattern text with a fixed prefix and suffix of wildcards around the escaped text.
QString likePattern(const QString &prefix, const QString &text, const QString &suffix);
inline QString likeEscape()
{
    return QStringLiteral(" ESCAPE '\\'");
}

// "?, ?, ..." for `count` values.
QString placeholders(qsizetype count);

// The excluded names sorted and joined by `separator`, for memo and cache keys.
QString sortedJoined(const QSet<QString> &names, QChar separator);

} // namespace CatalogSql
