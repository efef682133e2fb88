#pragma once

// Playback's view of the server catalogue, over the catalogue's client and its play-address resolver.
// Episodes are not offered yet: they answer as episodes the catalogue does not list.
#include "features/catalog_v2/data/catalog_v2_playback_resolver.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_playback_services.h"

class CatalogV2RepositoryPlaybackServices final : public CatalogV2PlaybackServices {
public:
    CatalogV2RepositoryPlaybackServices(CatalogV2Repository &catalog, CatalogV2PlaybackResolver &resolver)
        : m_catalog(catalog), m_resolver(resolver)
    {
    }

    std::optional<CatalogV2SeriesEpisodesPage> listedSeriesEpisodes(const QString &itemId, const HiddenCategories &hidden,
                                                                    const QString &profileId) override;
    QCoro::Task<CatalogV2SeriesEpisodesPage> listSeriesEpisodes(QString itemId, HiddenCategories hidden, QString profileId) override;
    QCoro::Task<QList<CatalogV2SeasonView>> seasonViews(CatalogV2SeriesEpisodesPage page, CatalogV2SeriesView series,
                                                        HiddenCategories hidden, QString preferredStreamId) override;
    QCoro::Task<Channel> resolveEpisode(CatalogV2EpisodeView episode, HiddenCategories hidden, CatalogV2SeriesView series) override;
    QCoro::Task<Channel> resolveSyncedEpisode(QString catalogEpisodeId, HiddenCategories hidden, CatalogV2SeriesView series) override;
    QCoro::Task<Channel> resolveResume(EpisodesData episode, HiddenCategories hidden, CatalogV2SeriesView series) override;
    QCoro::Task<Channel> resolveMovieVersion(Channel channel, QString backendProfileId) override;
    std::optional<CatalogV2PlayAddress> playAddress(const QString &playUrl) override;

private:
    CatalogV2Repository &m_catalog;
    CatalogV2PlaybackResolver &m_resolver;
};
