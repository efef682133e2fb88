#pragma once

// What the race-weekend sheet of a Formula 1 event shows, as plain values: the sessions of the grand
// prix with their results, the drivers' and the constructors' championships, or the note that stands
// in for them. Results and standings are withheld while scores are hidden.
#include "features/sports/domain/sports_f1_weekend.h"
#include "features/sports/presentation/sport_sheet_rules.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>

struct SportF1WeekendInputs {
    // The latest weekend, kept while a reload runs; none before the first answer or after a failure.
    const SportsF1Weekend *weekend = nullptr;
    bool loading = false;
    bool hideScores = false;
    SportsInsightsPlacement placement = SportsInsightsPlacement::below;
};

// "—" for the leader and anyone level with them, else "−" and the points behind.
QString sportsF1GapText(double leaderPoints, double points);
QVariantMap sportF1Weekend(const AppLocalizations &texts, const SportsEvent &event, const SportF1WeekendInputs &inputs);
