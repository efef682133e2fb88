#pragma once

// A capture of the home about to be stored: the outcome of each rail and the spotlight. The decision
// carries over failed rails from the previous snapshot and refuses a capture that lacks a required rail
// or would paint nothing.
#include "features/home/domain/home_live_value.h"
#include "features/home/domain/home_snapshot.h"

#include <map>

#include <functional>
#include <variant>

enum class HomeSectionStatus { loaded, failed };

struct HomeSectionOutcome {
    HomeRailKey key = HomeRailKey::newReleases;
    HomeSectionStatus status = HomeSectionStatus::failed;
    QList<HomeRailItemSnapshot> items;

    static HomeSectionOutcome loaded(HomeRailKey key, QList<HomeRailItemSnapshot> items)
    {
        return {key, HomeSectionStatus::loaded, std::move(items)};
    }
    static HomeSectionOutcome failed(HomeRailKey key) { return {key, HomeSectionStatus::failed, {}}; }
};

// Loaded with the mapped items whenever the rail holds data, also data kept through a reload or a
// failure; failed otherwise.
template <typename Item>
HomeSectionOutcome homeSectionOutcomeFrom(HomeRailKey key, const HomeLiveValue<Item> &live,
                                          const std::function<HomeRailItemSnapshot(const Item &)> &mapItem)
{
    if (!live.data)
        return HomeSectionOutcome::failed(key);
    QList<HomeRailItemSnapshot> items;
    items.reserve(live.data->size());
    for (const Item &item : *live.data)
        items.append(mapItem(item));
    return HomeSectionOutcome::loaded(key, std::move(items));
}

enum class HomeSnapshotRejection { requiredSectionFailed, notRenderable };

QString homeSnapshotRejectionName(HomeSnapshotRejection rejection);

// Either the snapshot to write or why none is written.
using HomeSnapshotDecision = std::variant<HomeSnapshot, HomeSnapshotRejection>;

class HomeSnapshotCandidate {
public:
    // A later outcome of the same rail replaces an earlier one.
    HomeSnapshotCandidate(QDateTime capturedAt, std::optional<HomeSpotlightSnapshot> spotlight,
                          const QList<HomeSectionOutcome> &outcomes);

    HomeSnapshotDecision evaluate(const std::optional<HomeSnapshot> &previous) const;

private:
    QDateTime m_capturedAt;
    std::optional<HomeSpotlightSnapshot> m_spotlight;
    std::map<HomeRailKey, HomeSectionOutcome> m_outcomes;
};
