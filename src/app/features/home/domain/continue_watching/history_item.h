#pragma once

// One continue-watching card: what it plays, how far it was watched, when, and the history rows it
// stands for (so removing the card removes every one of them).
#include "core/models/channel.h"
#include "features/home/domain/home_card_artwork.h"

#include <QDateTime>
#include <QStringList>

struct HistoryItem {
    Channel channel;
    // Position over duration, 0..1.
    double progress = 0;
    QDateTime lastPlayedAt;
    std::optional<HomeCardArtwork> artwork;
    QStringList historyItemIds;

    bool operator==(const HistoryItem &) const = default;
};
