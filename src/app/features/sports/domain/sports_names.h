#pragma once

// The names under which guides and channel names mention a team, player or driver, and the short,
// French and city forms the sports views show. Also the event reduced to plain values for the
// matching jobs, built once per event on the UI thread.
#include "features/sports/domain/sports_schedule.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace SportsNames {

// Normalised names of the participant for matching, without duplicates; empty for a placeholder.
QStringList aliasesOf(const SportsParticipant &participant, SportKind sport);
// The French name of a national team, else the name as sent.
QString displayName(const SportsParticipant &participant);
// A capitalised short name ("OL") when no national-team name applies, else the display name.
QString compactName(const SportsParticipant &participant);
// The part of a venue before its first comma.
std::optional<QString> venueCity(const std::optional<QString> &venue);

} // namespace SportsNames

// The words of a tennis tournament's name that tell it apart ("roland", "garros").
QStringList tennisTournamentWords(const std::optional<QString> &text);

struct SportsMatchEvent {
    QString id;
    SportKind sport = SportKind::football;
    qint64 startsAtMs = 0;
    bool timeConfirmed = true;
    QStringList homeAliases;
    QStringList awayAliases;
    QStringList tournamentWords;
    std::optional<F1Session> session;

    static SportsMatchEvent of(const SportsEvent &event);
};
