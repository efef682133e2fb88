#pragma once

// The name of a season as the UI language shows it: "Season 2", "saison 2" and "S02" read "Saison 2"
// in French and "Season 2" in English; any other name shows as it is stored. And the day a season
// first aired.
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QString>

#include <optional>

QString translateSeasonName(const AppLocalizations &texts, const QString &name);
// "dd/MM/yyyy"; empty without a date.
QString formatSeasonAirDate(const std::optional<QDateTime> &airDate);
