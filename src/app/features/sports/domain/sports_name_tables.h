#pragma once

// The fixed name tables behind SportsNames: national teams (French display form first), club aliases
// per sport, French forms of city words, and the words that never tell clubs or tournaments apart.
// Keys are in the search-normalised form.
#include "features/sports/domain/sports_schedule.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace SportsNameTables {

const QHash<QString, QStringList> &nationalTeamAliases();
// Empty for sports without a club table.
const QHash<QString, QStringList> &clubAliases(SportKind sport);
const QHash<QString, QString> &cityTranslations();
const QSet<QString> &genericClubWords();
const QSet<QString> &tennisGenericWords();

} // namespace SportsNameTables
