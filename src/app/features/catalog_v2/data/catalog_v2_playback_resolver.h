#pragma once

// Turns a catalogue movie, movie version or episode into a playable channel: the backend's short-lived
// play address goes into `localPlaybackPath`; the catalogue `streamUrl` stays. The resolver remembers the
// headers each address must be opened with and when it expires, so an expired address is asked for
// again rather than played.
#include "core/models/channel.h"
#include "core/providers/bounded_lru_map.h"
#include "core/utils/clock.h"
#include "features/catalog_v2/domain/catalog_v2_models.h"
#include "features/catalog_v2/domain/catalog_v2_playback_services.h"

#include <QCoro/QCoroTask>

class CatalogV2Repository;

class CatalogV2PlaybackApi {
public:
    virtual ~CatalogV2PlaybackApi() = default;
    virtual QCoro::Task<CatalogV2PlayUrl> resolvePlayUrl(QString itemIdOrUrl, QString profileId, QString providerEpisodeId,
                                                         QString streamId) = 0;
};

class CatalogV2RepositoryPlaybackApi final : public CatalogV2PlaybackApi {
public:
    explicit CatalogV2RepositoryPlaybackApi(CatalogV2Repository &repository) : m_repository(repository) {}
    QCoro::Task<CatalogV2PlayUrl> resolvePlayUrl(QString itemIdOrUrl, QString profileId, QString providerEpisodeId,
                                                 QString streamId) override;

private:
    CatalogV2Repository &m_repository;
};

struct CatalogV2ResolvedPlayback {
    Channel channel;
    CatalogV2PlayAddress address;
};

class CatalogV2PlaybackResolver {
public:
    explicit CatalogV2PlaybackResolver(CatalogV2PlaybackApi &api, Clock &clock = Clock::system()) : m_api(api), m_clock(clock) {}

    // Fail with CatalogPlaybackResolveException for a blank play address, else with the client's errors.
    QCoro::Task<CatalogV2ResolvedPlayback> resolveMovie(Channel channel, QString itemId, QString profileId);
    // Unchanged, without a request, when the channel has a usable playback path or no catalogue stream.
    QCoro::Task<Channel> resolveMovieVersion(Channel channel, QString profileId);
    QCoro::Task<CatalogV2ResolvedPlayback> resolveEpisode(Channel channel, QString episodeId, QString profileId,
                                                          QString providerEpisodeId = {});

    // The headers and expiry of an address this resolver gave out, for the player that opens it.
    std::optional<CatalogV2PlayAddress> resolvedAddress(const QString &playUrl);
    // A non-blank path that is not an address of this resolver past its expiry (a download never is).
    bool hasUsablePlaybackPath(const Channel &channel);

    static constexpr int kRememberedAddresses = 256;

private:
    CatalogV2ResolvedPlayback resolved(const Channel &channel, const CatalogV2PlayUrl &answer);

    CatalogV2PlaybackApi &m_api;
    Clock &m_clock;
    BoundedLruMap<QString, CatalogV2PlayAddress> m_addresses{kRememberedAddresses};
};
