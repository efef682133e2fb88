#pragma once

// The live channels the home lists as recent: the first 20 entries of the profile's live list in the
// sources' own order, outside the hidden live categories; with smart grouping on, the versions of one
// channel across sources are one entry.
#include "core/models/aggregated_channel.h"

#include <QSet>

#include <QCoro/QCoroTask>

class PlaylistRepository;

struct HomeRecentLiveQuery {
    qint64 profileId = 0;
    QSet<QString> hiddenGroups;
    bool smartGrouping = false;
};

class HomeRecentLiveChannels {
public:
    static constexpr int kLimit = 20;

    explicit HomeRecentLiveChannels(PlaylistRepository &playlists) : m_playlists(playlists) {}

    // Empty without a profile (an id below 1), without asking the repository.
    QCoro::Task<QList<AggregatedChannel>> load(HomeRecentLiveQuery query);

private:
    PlaylistRepository &m_playlists;
};
