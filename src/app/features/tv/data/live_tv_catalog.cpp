#include "features/tv/data/live_tv_catalog.h"

#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream/xtream_catalog.h"
#include "features/playlist/data/xtream/xtream_live_catalog.h"

QCoro::Task<QList<AggregatedChannel>> PlaylistLiveTvCatalog::page(AggregatedLiveRequest request)
{
    return m_playlists.getAggregatedLiveChannelsPaginated(std::move(request));
}

QCoro::Task<qint64> PlaylistLiveTvCatalog::count(AggregatedLiveRequest request)
{
    return m_playlists.getAggregatedLiveChannelsCount(std::move(request));
}

QCoro::Task<bool> PlaylistLiveTvCatalog::ensureXtreamLiveChannelsLoaded(XtreamLivePageLoader::PageNeed need)
{
    return m_playlists.ensureXtreamLiveChannelsLoaded(std::move(need));
}

QCoro::Task<bool> PlaylistLiveTvCatalog::warmXtreamLivePresentationData(std::optional<QSet<QString>> hiddenGroups, bool reload, qint64 profileId,
                                                                        IsCurrent isCurrent)
{
    return m_playlists.warmXtreamLivePresentationData(std::move(hiddenGroups), reload, profileId, std::move(isCurrent));
}

QCoro::Task<bool> PlaylistLiveTvCatalog::warmXtreamReplayCoverage(std::optional<QSet<QString>> hiddenGroups, qint64 profileId, IsCurrent isCurrent)
{
    return m_playlists.xtream().live().warmReplayCoverage(std::move(hiddenGroups), profileId, std::move(isCurrent));
}

QCoro::Task<QStringList> PlaylistLiveTvCatalog::getAllGroups(std::optional<qint64> profileId)
{
    return m_playlists.getAllGroups(profileId);
}

QCoro::Task<bool> PlaylistLiveTvCatalog::hasXtreamPlaylists()
{
    return m_playlists.hasXtreamPlaylists();
}

QCoro::Task<bool> PlaylistLiveTvCatalog::hasAnyLiveChannels(std::optional<qint64> profileId)
{
    return m_playlists.hasAnyLiveChannels(profileId);
}
