#pragma once

// What the preview of a game shows, as plain values: both sides' recent form, their earlier meetings
// with the tally, and the league table around them; only games dated before the kick-off count.
#include "features/sports/domain/sports_event_summary.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>

// "Standings", then " · " and the group, a "pool X" group in the user's language.
QString sportsStandingsTitle(const AppLocalizations &texts, const std::optional<QString> &group);
// "+3", "0", or "−3" with the minus sign.
QString sportsDifferenceText(int difference);
QVariantMap sportEventPreview(const AppLocalizations &texts, const SportsEventSummary &summary, const SportsEvent &event, bool showStandings,
                              bool beside);
