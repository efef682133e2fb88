/*
 * Builds the SQL text fragments and LIKE patterns from which the channel statements are put
 * together. The fragments name the channel table by the alias c, so a statement must declare that
 * alias. The builder functions return text holding "?" marks and append the matching values to the
 * caller's SqlParams in the same left-to-right order. A statement must therefore place each
 * returned text in the order in which the functions were called.
 */
#include "features/sports/data/sports_channel_sql.h"

#include <algorithm>

namespace SportsChannelSql {

// Blank ids are trimmed to '' and turned into NULL, so coalesce moves on to the next candidate. A
// channel with id 42, no ids of its own and some programmes gets '#42'; without programmes the key
// is NULL.
const QString kGuideKey = QStringLiteral(
    "coalesce(nullif(trim(c.epg_channel_id), ''), nullif(trim(c.tvg_id), ''), CASE WHEN EXISTS (SELECT 1 FROM programs p "
    "WHERE p.profile_id = c.profile_id AND p.channel_id = c.id) THEN '#' || c.id END)");

// Each step takes the smallest channel id above the last one. Programmes on channels 3, 3 and 7
// give 3, 7 and then NULL, which ends the recursion but stays in the set as a row.
const QString kGuidedChannels = QStringLiteral(
    "WITH RECURSIVE guided(id) AS (SELECT (SELECT min(p.channel_id) FROM programs p WHERE p.profile_id = ?) UNION ALL "
    "SELECT (SELECT min(p.channel_id) FROM programs p WHERE p.profile_id = ? AND p.channel_id > guided.id) FROM guided "
    "WHERE guided.id IS NOT NULL) ");

// Needs the kGuidedChannels prefix in the same statement. The NULL row in guided is harmless to IN
// here: an unmatched id tests as NULL, which CASE treats as not true.
const QString kGuideKeyOverGuided = QStringLiteral(
    "coalesce(nullif(trim(c.epg_channel_id), ''), nullif(trim(c.tvg_id), ''), CASE WHEN c.id IN (SELECT id FROM guided) "
    "THEN '#' || c.id END)");

const QString kRowColumns = QStringLiteral("c.id AS id, c.name AS name, c.\"group\" AS \"group\", c.logo AS logo, "
                                           "c.playlist_id AS playlist_id, c.source_item_id AS source_item_id, "
                                           "c.original_name AS original_name");

const QStringList &sportNamePatterns()
{
    // A space in a pattern is matched literally, hence both "%ligue 1%" and "%ligue1%".
    static const QStringList kPatterns = {
        "%sport%",   "%bein%",    "%canal%",   "%rmc%",     "%eurosport%", "%quipe%",  "%dazn%",   "%ligue 1%",
        "%ligue1%",  "%foot%",    "%rugby%",   "%tennis%",  "%nba%",       "%basket%", "%formula%", "%formule%",
        "%f1%",      "%tf1%",     "%france 2%", "%france 3%", "%france 4%", "%france2%", "%france3%", "%m6%",
        "%w9%",      "%tmc%",     "%tfx%",     "%automoto%", "%event%",    "%ppv%",    "%sky%",    "%movistar%",
        "%espn%",    "%bbc one%", "%bbc two%", "%itv%",     "%rtbf%",      "%tipik%",  "%rts%",
    };
    return kPatterns;
}

const QStringList &sportGroupPatterns()
{
    static const QStringList kPatterns = {"%sport%", "%foot%", "%rugby%", "%tennis%", "%nba%",
                                          "%basket%", "%event%", "%ppv%", "%bein%", "%dazn%"};
    return kPatterns;
}

const QStringList &priorityNamePatterns()
{
    static const QStringList kPatterns = {"%bein%", "%canal%", "%rmc%",  "%eurosport%", "%quipe%",
                                          "%dazn%", "%ligue 1%", "%tf1%", "%france 2%", "%france 3%",
                                          "%m6%",   "%w9%",   "%tmc%",  "%automoto%",  "%sport%"};
    return kPatterns;
}

const QStringList &eventChannelNamePatterns()
{
    // "%only on live%" is not among the sport name patterns, so such a name alone does not pass
    // sportFilter().
    static const QStringList kPatterns = {"%ppv%", "%event%", "%only on live%"};
    return kPatterns;
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QLatin1Char(','));
}

QString nameLikeAny(const QStringList &patterns, SqlParams &params)
{
    QStringList tests;
    for (const QString &pattern : patterns) {
        tests.append(QStringLiteral("c.name LIKE ?"));
        params.emplace_back(pattern);
    }
    // The result has no parentheses; a caller that adds an AND must wrap it first, as AND binds
    // tighter than OR.
    return tests.join(QStringLiteral(" OR "));
}

QString hiddenGroupClause(const QSet<QString> &hiddenGroups, SqlParams &params)
{
    if (hiddenGroups.isEmpty())
        return {};
    QStringList groups = hiddenGroups.values();
    // A QSet has no fixed order; sorting binds the same groups in the same order each time.
    std::sort(groups.begin(), groups.end());
    for (const QString &group : groups)
        params.emplace_back(group);
    return QStringLiteral(" AND c.\"group\" NOT IN (") + placeholders(groups.size()) + QLatin1Char(')');
}

QString sportFilter(const QSet<QString> &hiddenGroups, SqlParams &params)
{
    QStringList tests;
    tests.append(nameLikeAny(sportNamePatterns(), params));
    for (const QString &pattern : sportGroupPatterns()) {
        tests.append(QStringLiteral("c.\"group\" LIKE ?"));
        params.emplace_back(pattern);
    }
    // The parentheses make the hidden-group test apply to every alternative. With two hidden
    // groups the text takes 39 name, 10 group and 2 hidden-group parameters, 51 in all.
    return QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')') + hiddenGroupClause(hiddenGroups, params);
}

} // namespace SportsChannelSql
