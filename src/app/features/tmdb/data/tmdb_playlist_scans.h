/*
 * Forwards each call of the `PlaylistTmdbScans` interface to one of two objects: the popular scans
 * go to `TmdbPopularity`, the scans for missing data and the generation to `TmdbMetadataScans`. It
 * keeps no state and handles no errors, so skipped runs, shared results and exceptions reach the
 * playlist layer just as those two give them.
 */
#pragma once

// The TMDB scans the playlist layer starts after an import and from its catalogue pages.
#include "features/playlist/data/playlist_collaborators.h"
#include "features/tmdb/data/tmdb_metadata_scans.h"
#include "features/tmdb/data/tmdb_popularity.h"

class TmdbPlaylistScans final : public PlaylistTmdbScans {
public:
    TmdbPlaylistScans(TmdbMetadataScans &scans, TmdbPopularity &popularity) : m_scans(scans), m_popularity(popularity) {}

    QCoro::Task<int> scanForPopularMovies() override { return m_popularity.scanForPopularMovies(); }
    QCoro::Task<int> scanForPopularSeries() override { return m_popularity.scanForPopularSeries(); }
    QCoro::Task<int> scanMissingMovies(ScanProgress onProgress) override { return m_scans.scanMissingMovies(std::move(onProgress)); }
    QCoro::Task<int> scanMissingMovieReleaseDates(std::optional<int> limit, ScanProgress onProgress) override
    {
        return m_scans.scanMissingMovieReleaseDates(limit, std::move(onProgress));
    }
    QCoro::Task<int> scanMissingSeries(ScanProgress onProgress) override { return m_scans.scanMissingSeries(std::move(onProgress)); }
    QCoro::Task<int> scanMissingSeriesRatings(std::optional<int> limit, ScanProgress onProgress) override
    {
        return m_scans.scanMissingSeriesRatings(limit, std::move(onProgress));
    }
    QCoro::Task<int> scanMissingMovieRatings(int limit) override { return m_scans.scanMissingMovieRatings(limit); }
    // Only the metadata scans' generation is passed on; a caller compares it before and after a
    // scan to notice a cancel.
    int scanGeneration() const override { return m_scans.scanGeneration(); }

private:
    // Held by reference and not owned, so both objects must outlive this one.
    TmdbMetadataScans &m_scans;
    TmdbPopularity &m_popularity;
};
