#include "features/series/data/playlist_series_detail_catalog.h"

#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream/xtream_catalog.h"

QCoro::Task<std::vector<SeriesData>> PlaylistSeriesDetailCatalog::getSeriesVariants(QString tmdbId, qint64 profileId, QString fallbackTitle)
{
    co_return co_await m_playlists.getSeriesVariants(std::move(tmdbId), profileId, std::move(fallbackTitle));
}

QCoro::Task<> PlaylistSeriesDetailCatalog::ensureSeriesInfoLoaded(qint64 seriesId)
{
    co_await m_playlists.xtream().details().ensureSeriesInfoLoaded(seriesId);
}
