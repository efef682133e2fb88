/*
 * Turns a home query into one request for the first page of the profile's live list; the limit,
 * the excluded groups and the merging of versions go to the playlist repository, whose answer is
 * returned unchanged.
 */
#include "features/home/data/home_recent_live_channels.h"

#include "features/playlist/data/playlist_repository.h"

QCoro::Task<QList<AggregatedChannel>> HomeRecentLiveChannels::load(HomeRecentLiveQuery query)
{
    if (query.profileId < 1)
        co_return QList<AggregatedChannel>{};
    AggregatedLiveRequest request;
    request.limit = kLimit;
    request.mergeChannelVersions = query.smartGrouping;
    request.offset = 0;
    request.profileId = query.profileId;
    request.excludeGroups = std::move(query.hiddenGroups);
    request.sort = ChannelSortOption::original;
    co_return co_await m_playlists.getAggregatedLiveChannelsPaginated(std::move(request));
}
