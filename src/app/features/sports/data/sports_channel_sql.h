#pragma once

// The fixed statement texts of the sports channel reads and the LIKE patterns bound into them. Every
// outside value reaches SQL as a bound parameter; only these texts and "?" placeholders are written.
#include "core/database/connection/sql_value.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace SportsChannelSql {

// The guide key of a channel row: its guide id, its tvg id, or "#id" when it has programmes.
extern const QString kGuideKey;
// For a statement that scans many channels: "WITH RECURSIVE guided(id)", the ids of the channels of a
// profile that have programmes (two parameters, the profile id twice), found by one step along the
// programmes' index per such channel rather than one lookup per channel of the profile; and the guide
// key over that set.
extern const QString kGuidedChannels;
extern const QString kGuideKeyOverGuided;
// The row columns read into a SportsChannelRow.
extern const QString kRowColumns;

const QStringList &sportNamePatterns();
const QStringList &sportGroupPatterns();
const QStringList &priorityNamePatterns();
const QStringList &eventChannelNamePatterns();

QString placeholders(qsizetype count);
// "(" name and group LIKE tests ")" and the hidden-group clause; appends their parameters.
QString sportFilter(const QSet<QString> &hiddenGroups, SqlParams &params);
// " AND c."group" NOT IN (...)" when groups are hidden; appends their names.
QString hiddenGroupClause(const QSet<QString> &hiddenGroups, SqlParams &params);
// "c.name LIKE ? OR ..." for the patterns; appends them.
QString nameLikeAny(const QStringList &patterns, SqlParams &params);

} // namespace SportsChannelSql
