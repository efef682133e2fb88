#pragma once

// The French and English wording of the sports views: statuses, race sessions, rounds, days, dates,
// times, section counts and the notes about a channel looked for on the event's day, so one event
// reads the same on the hub, its cards and its details.
#include "features/sports/domain/sports_schedule.h"
#include "l10n/app_localizations.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace SportsLabels {

std::optional<QString> statusLabel(const AppLocalizations &texts, const SportsEvent &event);
std::optional<QString> sessionLabel(const AppLocalizations &texts, std::optional<F1Session> session);
// The localised round, the text as received when it is not one we know.
std::optional<QString> roundLabel(const AppLocalizations &texts, const std::optional<QString> &round);
// Yesterday, today or tomorrow by calendar date, else the date label.
QString dayLabel(const AppLocalizations &texts, const QDate &day, const QDate &today);
QString dateLabel(const AppLocalizations &texts, const QDate &day);
// Local 24-hour hours and minutes.
QString time(const QDateTime &instant);
QString sectionCount(const AppLocalizations &texts, std::optional<SportKind> sport, int count);
QString channelOnEventDay(const AppLocalizations &texts, SportKind sport);
QString channelOnEventDayHint(const AppLocalizations &texts, SportKind sport);
QString eventChannelReason(const AppLocalizations &texts, SportKind sport);

} // namespace SportsLabels
