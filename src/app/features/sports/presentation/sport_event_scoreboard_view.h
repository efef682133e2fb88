#pragma once

// What the head of an event's details shows, as plain values: competition, state, date and venue,
// then the two sides with their score, scorers and red cards, a session with its podium, or players
// with their sets. Scores, scorers and the podium are withheld while scores are hidden.
#include "features/sports/domain/sports_event_summary.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>

struct SportsScorerLine {
    QString text;
    bool redCard = false;
    bool operator==(const SportsScorerLine &) const = default;
};

// One line per scorer (own goals apart), then the red cards; past four lines, three and "…".
QList<SportsScorerLine> sportsScorerLines(const AppLocalizations &texts, const SportsEventSummary &summary, SportsSide side);
QVariantMap sportEventScoreboard(const AppLocalizations &texts, const SportsEvent &event, const QString &competition, bool hideScores,
                                 const SportsEventSummary *summary);
