#include "features/series/data/playlist_series_detail_catalog.h"

#include "features/playlist/data/playlist_repository.h"

QCoro::Task<std::vector<SeriesData>> PlaylistSeriesDetailCatalog::getSeriesVariants(QString tmdbId, qint64 profileId, QString fallbackTitle)
{
    co_return co_await m_playlists.getSeriesVariants(std::move(tmdbId), profileId, std::move(fallbackTitle));
}
