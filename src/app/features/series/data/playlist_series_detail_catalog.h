#pragma once

// The series page's view of the playlist layer: the sources of one series among the profile's rows, and
// an Xtream series' seasons and episodes, fetched from its portal when the stored series has none yet.
#include "features/series/providers/series_detail_state.h"

class PlaylistRepository;

class PlaylistSeriesDetailCatalog final : public SeriesDetailCatalog {
public:
    explicit PlaylistSeriesDetailCatalog(PlaylistRepository &playlists) : m_playlists(playlists) {}

    QCoro::Task<std::vector<SeriesData>> getSeriesVariants(QString tmdbId, qint64 profileId, QString fallbackTitle) override;
    // Nothing for a series of another kind of source, or one whose details are already stored.
    QCoro::Task<> ensureSeriesInfoLoaded(qint64 seriesId) override;

private:
    PlaylistRepository &m_playlists;
};
