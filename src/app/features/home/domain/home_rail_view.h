#pragma once

// What one home rail shows: its live items once they came (even none), else the stored snapshot's,
// else a failure or a placeholder.
#include "features/home/domain/continue_watching/history_item.h"
#include "features/home/domain/home_live_value.h"
#include "features/home/domain/home_snapshot.h"

#include <functional>

enum class HomeRailSource { live, empty, snapshot, pending, failed };

template <typename Item> struct HomeRailView {
    QList<Item> items;
    HomeRailSource source = HomeRailSource::pending;
    std::exception_ptr error;

    bool hasItems() const { return !items.isEmpty(); }
};

template <typename Item>
HomeRailView<Item> resolveHomeRailView(const std::optional<HomeRailSnapshot> &stored,
                                       const std::function<QList<Item>(const HomeRailSnapshot &)> &restore,
                                       const HomeLiveValue<Item> &live)
{
    if (live.data)
        return {*live.data, live.data->isEmpty() ? HomeRailSource::empty : HomeRailSource::live, nullptr};
    if (stored && !stored->items.isEmpty())
        return {restore(*stored), HomeRailSource::snapshot, nullptr};
    if (live.error && !live.loading)
        return {{}, HomeRailSource::failed, live.error};
    return {{}, HomeRailSource::pending, nullptr};
}

// The stored items rebuilt as the rail's item type; items without that payload are skipped.
QList<Channel> restoreHomeChannels(const HomeRailSnapshot &rail);
QList<SeriesData> restoreHomeSeries(const HomeRailSnapshot &rail);
// Only items with a channel and a time of last play; no artwork and no history ids.
QList<HistoryItem> restoreHomeHistory(const HomeRailSnapshot &rail);
