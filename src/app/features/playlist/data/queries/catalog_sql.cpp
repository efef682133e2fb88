/*
 * Builds SQL fragments and appends their values to the caller's parameter list in the same step.
 * Placeholders are positional, so fragments must be joined in the order in which their functions
 * were called. Conditions start with a space and can be appended directly to a statement.
 */
#include "features/playlist/data/queries/catalog_sql.h"

#include <algorithm>

namespace {

// The backslash is escaped too, or one typed before a wildcard would cancel that wildcard's own
// escape. The text 50%_a becomes 50\%\_a.
QString escapedForLike(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

} // namespace

namespace CatalogSql {

QString placeholders(qsizetype count)
{
    QString marks;
    marks.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return marks;
}

QString andIn(const QString &column, const QStringList &values, SqlParams &params)
{
    if (values.isEmpty())
        return {};
    for (const QString &value : values)
        params.push_back(value);
    return QStringLiteral(" AND %1 IN (%2)").arg(column, placeholders(values.size()));
}

// Unlike andIn, where no values means no restriction, an empty id list must select no rows, so the
// condition is the constant 0.
QString idIn(const QString &column, const QList<qint64> &ids, SqlParams &params)
{
    if (ids.isEmpty())
        return QStringLiteral(" 0");
    for (const qint64 id : ids)
        params.push_back(id);
    return QStringLiteral(" %1 IN (%2)").arg(column, placeholders(ids.size()));
}

// In SQL a NULL column compared with NOT IN yields NULL, so once a value is excluded, rows without
// one drop out as well.
QString andNotIn(const QString &column, const QSet<QString> &values, SqlParams &params)
{
    if (values.isEmpty())
        return {};
    for (const QString &value : values)
        params.push_back(value);
    return QStringLiteral(" AND %1 NOT IN (%2)").arg(column, placeholders(values.size()));
}

QString andEquals(const QString &column, const QString &value, SqlParams &params)
{
    if (value.isEmpty())
        return {};
    params.push_back(value);
    return QStringLiteral(" AND %1 = ?").arg(column);
}

QString andGroupRule(const QString &column, const QStringList &groupsIn, const QString &group, SqlParams &params)
{
    // A non-empty list wins and the single group is then ignored; with both empty there is no
    // condition.
    return groupsIn.isEmpty() ? andEquals(column, group, params) : andIn(column, groupsIn, params);
}

QString likePattern(const QString &prefix, const QString &text, const QString &suffix)
{
    return prefix + escapedForLike(text) + suffix;
}

QString containsLike(const QString &column, const QString &text, SqlParams &params)
{
    params.push_back(likePattern(QStringLiteral("%"), text, QStringLiteral("%")));
    // SQLite's LIKE has no default escape character, so the escaped pattern works only with this
    // clause.
    return QStringLiteral(" %1 LIKE ?").arg(column) + likeEscape();
}

QString sortedJoined(const QSet<QString> &names, QChar separator)
{
    QStringList sorted(names.cbegin(), names.cend());
    // A QSet iterates in no fixed order; sorting makes equal sets give equal keys.
    std::sort(sorted.begin(), sorted.end());
    return sorted.join(separator);
}

} // namespace CatalogSql
