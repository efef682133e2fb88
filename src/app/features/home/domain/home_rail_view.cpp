#include "features/home/domain/home_rail_view.h"

QList<Channel> restoreHomeChannels(const HomeRailSnapshot &rail)
{
    QList<Channel> channels;
    for (const HomeRailItemSnapshot &item : rail.items)
        if (item.channel)
            channels.append(*item.channel);
    return channels;
}

QList<SeriesData> restoreHomeSeries(const HomeRailSnapshot &rail)
{
    QList<SeriesData> series;
    for (const HomeRailItemSnapshot &item : rail.items)
        if (item.series)
            series.append(*item.series);
    return series;
}

QList<HistoryItem> restoreHomeHistory(const HomeRailSnapshot &rail)
{
    QList<HistoryItem> history;
    for (const HomeRailItemSnapshot &item : rail.items)
        if (item.channel && item.lastPlayedAt)
            history.append({*item.channel, item.progress.value_or(0), *item.lastPlayedAt, std::nullopt, {}});
    return history;
}
