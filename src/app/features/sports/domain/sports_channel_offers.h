#pragma once

// Turns the matchers' answers into the channels the hub offers for each event: hidden rows left out,
// copies of one channel merged under one entry with a shown name, and the list cut to a cap that
// still keeps every broadcaster's first two channels.
#include "features/sports/domain/sports_channel_records.h"
#include "features/sports/domain/sports_channel_visibility.h"
#include "features/sports/domain/sports_schedule.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

struct SportsEventChannel {
    SportsChannelRow row;
    // Set when the entry stands for several copies whose common name differs from the row's.
    std::optional<QString> shownName;
    SportsMatchKind kind = SportsMatchKind::guide;
    SportsMatchConfidence confidence = SportsMatchConfidence::strong;
    std::optional<QString> programmeTitle;
    std::optional<QDateTime> programmeStart;
    std::optional<QString> broadcasterName;

    QString name() const { return shownName.value_or(row.name); }
};

using SportsEventChannels = QList<std::pair<QString, QList<SportsEventChannel>>>;

inline constexpr int kGuideChannelsPerEvent = 6;
inline constexpr int kRightsChannelsPerEvent = 12;

SportsEventChannels offerSportsChannels(const SportsMatchesByEvent &matches, const QHash<qint64, SportsChannelRow> &rows,
                                        const SportsDay &day, const SportsChannelVisibility &visibility, int cap);

// Cuts to `cap`, taking first up to two entries of each broadcaster (entries without one share a count).
QList<SportsEventChannel> cutSportsEventChannels(const QList<SportsEventChannel> &entries, int cap);
