#pragma once

// Finds the episode that follows the playing one, and the episodes of its season, for series read from
// the user's sources (answered from the local tables) and for series mirrored from the server catalogue
// (answered from the catalogue's listing, each listed episode resolved only when it is played).
#include "features/catalog_v2/domain/catalog_v2_playback_services.h"
#include "features/player/domain/next_episode.h"

class AppDatabase;

class NextEpisodeResolver {
public:
    using HiddenCategoriesLoader = std::function<QCoro::Task<HiddenCategories>()>;

    // `catalog` may be null: catalogue series then have no next episode and an empty season list.
    NextEpisodeResolver(AppDatabase &db, CatalogV2PlaybackServices *catalog,
                        HiddenCategoriesLoader hiddenSeriesCategories);
    // Over the registered database and, when registered, the server catalogue's playback services.
    static NextEpisodeResolver fromServices(HiddenCategoriesLoader hiddenSeriesCategories);

    // None for anything but a stored episode of the profile; fails on database errors.
    QCoro::Task<std::optional<NextEpisode>> resolve(Channel playing, qint64 profileId);
    QCoro::Task<QList<SeasonEpisode>> seasonEpisodes(Channel playing, qint64 profileId);

private:
    struct PlayingEpisode {
        EpisodesData episode;
        int seasonNumber = 0;
        std::optional<SeriesData> series;
    };

    QCoro::Task<std::optional<PlayingEpisode>> playingEpisode(const Channel &playing, qint64 profileId);
    QCoro::Task<std::optional<NextEpisode>> nextLocalEpisode(Channel playing, qint64 episodeId, qint64 profileId);
    QCoro::Task<QList<SeasonEpisode>> localSeasonEpisodes(Channel playing, qint64 episodeId, qint64 profileId);
    QCoro::Task<std::optional<QList<CatalogV2SeasonView>>> listedSeasons(CatalogV2SeriesView series,
                                                                         QString providerEpisodeId, QString label);
    Channel listedCatalogChannel(const Channel &playing, const CatalogV2EpisodeView &episode, qint64 seriesPlaylistId,
                                 const CatalogV2SeriesView &series) const;
    PlayableChannelLoader listedLoader(const CatalogV2EpisodeView &episode, const CatalogV2SeriesView &series) const;

    AppDatabase &m_db;
    CatalogV2PlaybackServices *m_catalog;
    HiddenCategoriesLoader m_hiddenSeriesCategories;
};
