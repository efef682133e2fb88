#pragma once

// What the live-TV browser hides for a profile, applied to every channel the sports views offer.
#include "features/sports/domain/sports_channel_records.h"
#include "features/tv/data/hidden_live_tv_channels_repository.h"

#include <QList>
#include <QSet>
#include <QString>

struct SportsChannelVisibility {
    QSet<QString> hiddenCategories;
    QList<HiddenLiveTvChannelEntry> hiddenChannels;
    bool smartGrouping = false;

    bool allows(const SportsChannelRow &row) const;
    // The identity under which rows count as one channel: the name key when merging by name, else
    // the group and the name.
    QString identityOf(const SportsChannelRow &row) const;
    // The rows a channel picker offers: the allowed ones, one per identity, the first of each winning.
    QList<SportsChannelRow> offeredOf(const QList<SportsChannelRow> &rows) const;

    bool operator==(const SportsChannelVisibility &) const = default;
};
