#pragma once

// What a card, a row and the details of an event show, as plain values: its time or state, the match
// progress, the sides with their scores, the channel line and the text read out for it.
#include "features/sports/domain/sports_channel_offers.h"
#include "features/sports/domain/sports_schedule.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>

#include <optional>

enum class SportsChannelLineState { found, probable, searching, none, later, hidden };

struct SportsChannelLine {
    std::optional<QString> label;
    SportsChannelLineState state = SportsChannelLineState::none;
};

struct SportsChannelLineInputs {
    std::optional<SportsChannelRow> choice;
    QList<SportsEventChannel> matches;
    bool matchesLoading = false;
};

QString sportsEventWhen(const AppLocalizations &texts, const SportsEvent &event);
// Football in play only: the minute over 90, or one half at the break.
std::optional<double> sportsMatchProgress(const SportsEvent &event);
QString sportsScoreText(const SportsParticipant &participant);
SportsChannelLine sportsChannelLineOf(const AppLocalizations &texts, const SportsEvent &event, const SportsChannelLineInputs &inputs,
                                      const QDateTime &now);
QString sportsEventSemantics(const AppLocalizations &texts, const std::optional<QString> &channelLabel, const QString &competition,
                             const SportsEvent &event, bool hideScores);
// Whether scores show: not hidden, and the event has begun.
bool sportsScoresShow(const SportsEvent &event, bool hideScores);

// The fields a card or row of the hub binds to.
QVariantMap sportsEventCard(const AppLocalizations &texts, const SportsEvent &event, const QString &competition, bool hideScores,
                            const SportsChannelLine &line, bool followed);
