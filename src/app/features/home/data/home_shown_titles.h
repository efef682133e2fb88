#pragma once

// What the home may show of its titles now, on its live rails and on its stored copy alike: none of a
// hidden category on the rails that leave hidden categories out, and none of a sensitive category while
// the profile locks them. Titles are judged by the categories of the rows they stand for, since a card
// of continue watching or My list carries its season or "series" instead.
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"
#include "features/home/domain/continue_watching/history_item.h"
#include "features/home/domain/home_rail_key.h"
#include "features/home/domain/home_snapshot.h"

#include <QList>
#include <QSet>

#include <QCoro/QCoroTask>

class AppDatabase;

struct HomeExclusions {
    QSet<QString> hiddenMovieGroups;
    QSet<QString> hiddenSeriesGroups;
    bool sensitiveLocked = false;
};

class HomeShownTitles {
public:
    HomeShownTitles(AppDatabase &db, qint64 profileId);

    // The popular and recently added rails and the featured item; continue watching, My list and the
    // new releases keep what the user hid.
    static bool leavesHiddenOut(HomeRailKey key);

    // Each list without what `exclusions` leaves out of the rail `key` (none for the featured item).
    QCoro::Task<QList<Channel>> channels(std::optional<HomeRailKey> key, QList<Channel> items, HomeExclusions exclusions) const;
    QCoro::Task<QList<HistoryItem>> history(QList<HistoryItem> items, HomeExclusions exclusions) const;
    QList<SeriesData> series(HomeRailKey key, QList<SeriesData> items, const HomeExclusions &exclusions) const;
    // The stored home without what may not be shown now, its spotlight included.
    QCoro::Task<HomeSnapshot> snapshot(HomeSnapshot stored, HomeExclusions exclusions) const;

private:
    // The indexes of `titles` left out: those of a category in `hidden`, or sensitive while locked.
    QCoro::Task<QSet<int>> leftOut(QList<Channel> titles, QList<QSet<QString>> hidden, bool sensitiveLocked) const;

    AppDatabase &m_db;
    qint64 m_profileId;
};
