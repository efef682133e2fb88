#pragma once

// What the live TV list asks of the catalogue: pages and counts of merged live channels, the on-demand
// loading of Xtream live categories, and the two background warm-ups of guide data and catch-up
// coverage. `PlaylistLiveTvCatalog` answers from the playlist repository; tests may script it.
#include "features/playlist/data/queries/aggregated_live_channel_pages.h"
#include "features/playlist/data/xtream/xtream_live_page_loader.h"

#include <functional>

class PlaylistRepository;

class LiveTvCatalog {
public:
    using IsCurrent = std::function<bool()>;

    virtual ~LiveTvCatalog() = default;

    virtual QCoro::Task<QList<AggregatedChannel>> page(AggregatedLiveRequest request) = 0;
    virtual QCoro::Task<qint64> count(AggregatedLiveRequest request) = 0;
    // True when new channel rows were stored for the page.
    virtual QCoro::Task<bool> ensureXtreamLiveChannelsLoaded(XtreamLivePageLoader::PageNeed need) = 0;
    // True when guide data of the shown channels was loaded or reloaded.
    virtual QCoro::Task<bool> warmXtreamLivePresentationData(std::optional<QSet<QString>> hiddenGroups, bool reload, qint64 profileId,
                                                             IsCurrent isCurrent) = 0;
    // True when catch-up coverage changed.
    virtual QCoro::Task<bool> warmXtreamReplayCoverage(std::optional<QSet<QString>> hiddenGroups, qint64 profileId, IsCurrent isCurrent) = 0;
    virtual QCoro::Task<QStringList> getAllGroups(std::optional<qint64> profileId) = 0;
    virtual QCoro::Task<bool> hasXtreamPlaylists() = 0;
    virtual QCoro::Task<bool> hasAnyLiveChannels(std::optional<qint64> profileId) = 0;
};

class PlaylistLiveTvCatalog final : public LiveTvCatalog {
public:
    explicit PlaylistLiveTvCatalog(PlaylistRepository &playlists) : m_playlists(playlists) {}

    QCoro::Task<QList<AggregatedChannel>> page(AggregatedLiveRequest request) override;
    QCoro::Task<qint64> count(AggregatedLiveRequest request) override;
    QCoro::Task<bool> ensureXtreamLiveChannelsLoaded(XtreamLivePageLoader::PageNeed need) override;
    QCoro::Task<bool> warmXtreamLivePresentationData(std::optional<QSet<QString>> hiddenGroups, bool reload, qint64 profileId,
                                                     IsCurrent isCurrent) override;
    QCoro::Task<bool> warmXtreamReplayCoverage(std::optional<QSet<QString>> hiddenGroups, qint64 profileId, IsCurrent isCurrent) override;
    QCoro::Task<QStringList> getAllGroups(std::optional<qint64> profileId) override;
    QCoro::Task<bool> hasXtreamPlaylists() override;
    QCoro::Task<bool> hasAnyLiveChannels(std::optional<qint64> profileId) override;

private:
    PlaylistRepository &m_playlists;
};
