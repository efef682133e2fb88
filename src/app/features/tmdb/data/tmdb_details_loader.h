#pragma once

// Copies TMDB facts into the local rows so that detail pages, cards and lists read them from the
// database: artwork, plot, dates, rating, genres, cast, director or creators, providers, and the seasons
// of a series. A row is only fetched for when it lacks something, and what a provider or the user set
// is kept except where TMDB artwork replaces a provider's.
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/seasons_table.h"
#include "features/tmdb/data/tmdb_repository.h"

class TmdbDetailsLoader {
public:
    explicit TmdbDetailsLoader(TmdbRepository &repository);

    // True when the row was updated. Never raises.
    QCoro::Task<bool> ensureMovieDetailsLoaded(qint64 movieId, QString reason);
    // True when the series row or one of its seasons was updated. Never raises.
    QCoro::Task<bool> ensureSeriesDetailsLoaded(qint64 seriesId, QString reason);
    // Enriches the episodes unless the series' first episode has its TMDB title and a plot in the text
    // language; true when the enrichment ran. Never raises.
    QCoro::Task<bool> ensureSeriesEpisodesEnriched(qint64 seriesId);
    // Season by season, one TMDB request at a time: titles, plots, stills, ratings and ids of the
    // episodes TMDB lists. A failed season costs that season only.
    QCoro::Task<> enrichSeriesEpisodes(qint64 seriesId, qint64 tmdbId);

private:
    QCoro::Task<bool> loadMovie(qint64 movieId, QString reason);
    QCoro::Task<bool> loadSeries(qint64 seriesId, QString reason);
    QCoro::Task<> enrichSeason(qint64 tmdbId, SeasonsData season, std::vector<EpisodesData> episodes);
    QCoro::Task<bool> syncSeasons(std::vector<SeasonsData> seasons, QJsonObject details);

    TmdbRepository &m_repository;
};
