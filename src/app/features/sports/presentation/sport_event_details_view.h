#pragma once

// What the details of an event show, as plain values: its scoreboard, the channels that carry it with
// the reason each is offered, the pick and forget buttons and a follow button per side.
#include "features/sports/domain/sports_channel_offers.h"
#include "features/sports/domain/sports_channel_window.h"
#include "features/sports/domain/sports_schedule.h"
#include "l10n/app_localizations.h"

#include <QSet>
#include <QVariantMap>

struct SportEventDetailsInputs {
    QString competition;
    bool hideScores = false;
    // The user's pick first when there is one (`hasPick`), then the channels found.
    QList<SportsEventChannel> entries;
    bool hasPick = false;
    bool searching = false;
    SportsChannelWindow window = SportsChannelWindow::searched;
    QSet<QString> followedIds;
};

// Why a channel is offered; the user's pick is the entry flagged `picked`.
QString sportsChannelReason(const AppLocalizations &texts, const SportsEventChannel &entry, bool picked, SportKind sport);
QVariantMap sportEventDetails(const AppLocalizations &texts, const SportsEvent &event, const SportEventDetailsInputs &inputs);
