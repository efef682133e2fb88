/*
 * Serves the data of a series page by handing each request to the playlist repository, its Xtream
 * details or the TMDB loader. Its own share is the check whether TMDB may be used and the map of
 * source names.
 */
#include "features/series/data/playlist_series_detail_catalog.h"

#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream/xtream_catalog.h"
#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_switch.h"

QCoro::Task<std::vector<SeriesData>> PlaylistSeriesDetailCatalog::getSeriesVariants(QString tmdbId, qint64 profileId, QString fallbackTitle)
{
    co_return co_await m_playlists.getSeriesVariants(std::move(tmdbId), profileId, std::move(fallbackTitle));
}

QCoro::Task<> PlaylistSeriesDetailCatalog::ensureSeriesInfoLoaded(qint64 seriesId)
{
    co_await m_playlists.xtream().details().ensureSeriesInfoLoaded(seriesId);
}

QCoro::Task<> PlaylistSeriesDetailCatalog::enrichEpisodes(qint64 seriesId)
{
    // The loader may be null, and the switch is read on each call, so a changed setting counts
    // from the next call on.
    if (!m_tmdb || !tmdbEnabled())
        co_return;
    co_await m_tmdb->ensureSeriesEpisodesEnriched(seriesId);
}

QCoro::Task<QHash<qint64, QString>> PlaylistSeriesDetailCatalog::sourceNames(qint64 profileId)
{
    QHash<qint64, QString> names;
    // Keyed by playlist id, so two sources with the same name stay apart.
    for (const Playlist &playlist : co_await m_playlists.getAllPlaylists(profileId))
        names.insert(playlist.id, playlist.name);
    co_return names;
}
