#pragma once

// The one TMDB record a film or series page shows: answered from the row when it already holds a plot
// in the text language, a backdrop and a TMDB poster; else from TMDB's details, whose facts then fill the
// row's gaps (and replace a provider poster and an outdated logo) so that the next call needs no request.
#include "core/models/tmdb_metadata.h"
#include "features/tmdb/data/tmdb_repository.h"

class TmdbEnrichedMetadata {
public:
    explicit TmdbEnrichedMetadata(TmdbRepository &repository);

    // None when the row is missing, has no TMDB id and none can be matched, when TMDB has no details for
    // a film, or on any error. Never raises.
    QCoro::Task<std::optional<TmdbMetadata>> getEnrichedMetadataForMovie(qint64 id);
    // A series whose details cannot be had is answered from its row.
    QCoro::Task<std::optional<TmdbMetadata>> getEnrichedMetadataForSeries(qint64 id);

private:
    QCoro::Task<std::optional<TmdbMetadata>> movie(qint64 id);
    QCoro::Task<std::optional<TmdbMetadata>> series(qint64 id);

    TmdbRepository &m_repository;
};
