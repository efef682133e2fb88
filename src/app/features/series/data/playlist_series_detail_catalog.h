#pragma once

// The series page's view of the playlist layer: the sources of one series among the profile's rows.
#include "features/series/providers/series_detail_state.h"

class PlaylistRepository;

class PlaylistSeriesDetailCatalog final : public SeriesDetailCatalog {
public:
    explicit PlaylistSeriesDetailCatalog(PlaylistRepository &playlists) : m_playlists(playlists) {}

    QCoro::Task<std::vector<SeriesData>> getSeriesVariants(QString tmdbId, qint64 profileId, QString fallbackTitle) override;
    // The playlist layer stores an Xtream series' seasons and episodes with its category: nothing is left to load.
    QCoro::Task<> ensureSeriesInfoLoaded(qint64) override { co_return; }

private:
    PlaylistRepository &m_playlists;
};
