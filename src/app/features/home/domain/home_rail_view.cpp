/*
 * Rebuilds a rail's typed items from its stored snapshot, in stored order. Channels and series
 * share one helper that takes a pointer to the payload member, while history needs two fields at
 * once and has its own loop.
 */
#include "features/home/domain/home_rail_view.h"

namespace {

// The payload that `field` picks out of each stored item that has one, in order.
template <typename Item, typename Field> QList<Item> storedPayloads(const HomeRailSnapshot &rail, Field field)
{
    QList<Item> items;
    for (const HomeRailItemSnapshot &item : rail.items)
        if (const std::optional<Item> &payload = item.*field)
            items.append(*payload);
    return items;
}

} // namespace

QList<Channel> restoreHomeChannels(const HomeRailSnapshot &rail)
{
    return storedPayloads<Channel>(rail, &HomeRailItemSnapshot::channel);
}

QList<SeriesData> restoreHomeSeries(const HomeRailSnapshot &rail)
{
    return storedPayloads<SeriesData>(rail, &HomeRailItemSnapshot::series);
}

QList<HistoryItem> restoreHomeHistory(const HomeRailSnapshot &rail)
{
    QList<HistoryItem> history;
    // Both the channel and the time are dereferenced below, so both must be there; a missing
    // progress counts as 0.
    for (const HomeRailItemSnapshot &item : rail.items)
        if (item.channel && item.lastPlayedAt)
            history.append({*item.channel, item.progress.value_or(0), *item.lastPlayedAt, std::nullopt, {}});
    return history;
}
