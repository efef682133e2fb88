#pragma once

// The series page's view of the playlist layer: the sources of one series among the profile's rows, and
// an Xtream series' seasons and episodes, fetched from its portal when the stored series has none yet,
// and the episodes' TMDB facts.
#include "features/series/providers/series_detail_state.h"

class PlaylistRepository;
class TmdbDetailsLoader;

class PlaylistSeriesDetailCatalog final : public SeriesDetailCatalog {
public:
    // Without `tmdb` the episodes stay as the sources gave them.
    explicit PlaylistSeriesDetailCatalog(PlaylistRepository &playlists, TmdbDetailsLoader *tmdb = nullptr)
        : m_playlists(playlists)
        , m_tmdb(tmdb)
    {
    }

    QCoro::Task<std::vector<SeriesData>> getSeriesVariants(QString tmdbId, qint64 profileId, QString fallbackTitle) override;
    // Nothing for a series of another kind of source, or one whose details are already stored.
    QCoro::Task<> ensureSeriesInfoLoaded(qint64 seriesId) override;
    // Nothing while TMDB is off or the series' first episode is already enriched.
    QCoro::Task<> enrichEpisodes(qint64 seriesId) override;
    QCoro::Task<QHash<qint64, QString>> sourceNames(qint64 profileId) override;

private:
    PlaylistRepository &m_playlists;
    TmdbDetailsLoader *m_tmdb;
};
