#pragma once

// On which of the user's channels each event of a day can be watched: guide programmes and event
// channel names first, then, for the events left without a channel, the broadcasters that hold the
// rights. Both matchers run off the UI thread; nothing is kept between calls.
#include "features/sports/domain/sports_channel_offers.h"
#include "features/sports/domain/sports_channel_visibility.h"
#include "features/sports/domain/sports_schedule.h"

#include <QDateTime>

#include <QCoro/QCoroTask>

class SportsChannelSource;

class SportsChannelFinder {
public:
    static constexpr int kGuideWindowHoursBefore = 3;
    static constexpr int kGuideWindowHoursAfter = 4;

    explicit SportsChannelFinder(SportsChannelSource &source);

    // Guide results in the day's event order, then rights results; empty when nothing is found.
    QCoro::Task<SportsEventChannels> find(SportsDay day, QDateTime now, qint64 profileId, SportsChannelVisibility visibility);

private:
    QCoro::Task<SportsEventChannels> offer(SportsMatchesByEvent matches, const SportsDay &day, const SportsChannelVisibility &visibility,
                                           int cap);

    SportsChannelSource &m_source;
};
