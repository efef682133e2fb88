#pragma once

// A day of the hub as its list of sections: the events on the user's channels in play or about to
// start, the events of followed teams, then one section per competition in the backend's league order.
#include "features/sports/domain/sports_schedule.h"
#include "l10n/app_localizations.h"

#include <QSet>

enum class SportHubSectionKind { now, favorites, competition };

struct SportHubSection {
    // "now", "favorites" or the competition group key; unique within one day, part of card keys.
    QString key;
    SportHubSectionKind kind = SportHubSectionKind::competition;
    QString title;
    std::optional<SportKind> sport;
    QList<SportsEvent> events;
};

struct SportHubSectionInputs {
    QSet<QString> followedIds;
    // Events without a chosen channel whose best match comes only from broadcaster rights.
    QSet<QString> rightsOnlyIds;
    std::optional<SportKind> sportFilter;
    // Events with at least one matched or chosen channel.
    QSet<QString> withChannelIds;
};

// Starts within the next 30 minutes, or started less than 15 minutes ago, at a confirmed time.
bool startsSoon(const SportsEvent &event, const QDateTime &now);
// An event in play, or a confirmed start from four hours ago to a quarter of an hour ahead: worth a refresh.
bool sportsDayHasActivityAround(const SportsDay &day, const QDateTime &now);
QList<SportHubSection> buildSportHubSections(const SportsDay &day, const SportHubSectionInputs &inputs, const AppLocalizations &texts,
                                             const QDateTime &now);
// The league's short name; for tennis with the tournament's city and, for every sport, the round.
QString sportsCompetitionLabel(const AppLocalizations &texts, const SportsEvent &event, const SportsDay &day);
