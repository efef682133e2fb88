#pragma once

// Ties the local `movies` and `series` rows to TMDB for the whole process: details through the shared
// cache, TMDB ids read from what the rows hold or found by matching their titles (failed matches are
// remembered for 12 hours), and the small lookups the screens ask for.
#include "core/database/app_database.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "features/tmdb/data/tmdb_details_cache.h"
#include "features/tmdb/data/tmdb_matcher.h"
#include "features/tmdb/data/tmdb_negative_matches.h"
#include "features/tmdb/data/tmdb_scan_metrics.h"
#include "features/tmdb/data/tmdb_service.h"

class TmdbRepository {
public:
    TmdbRepository(AppDatabase &database, TmdbService &service, Clock &clock = Clock::system());

    // True when the row has a readable TMDB id afterwards, matching its title when it had none.
    QCoro::Task<bool> ensureMovieHasValidTmdbId(qint64 movieId);
    QCoro::Task<bool> ensureSeriesHasValidTmdbId(qint64 seriesId);
    // True when a TMDB id was written to the row. A match found for a scan that was cancelled meanwhile
    // (`scanGeneration` no longer current) is dropped. Never raises.
    QCoro::Task<bool> autoMatchMovieIdOnly(qint64 movieId, QString title, std::optional<int> scanGeneration = std::nullopt);
    QCoro::Task<bool> autoMatchSeriesIdOnly(qint64 seriesId, QString title, std::optional<int> scanGeneration = std::nullopt);

    // The stored TMDB title, trimmed; nothing is fetched.
    QCoro::Task<std::optional<QString>> getMovieTitle(qint64 movieId);
    QCoro::Task<std::optional<QString>> getSeriesTitle(qint64 seriesId);
    // The YouTube key of the movie's trailer: French first, then any trailer, then a teaser.
    QCoro::Task<std::optional<QString>> getMovieTrailerKey(qint64 movieId);
    // The TV details with extras.
    QCoro::Task<std::optional<QJsonObject>> getTvDetails(qint64 tmdbId);

    // Details through the cache; none on a 404, an empty answer or a failure. Never raise.
    QCoro::Task<std::optional<QJsonObject>> getMovieDetailsCached(qint64 tmdbId, bool includeExtras, QString reason);
    QCoro::Task<std::optional<QJsonObject>> getTvDetailsCached(qint64 tmdbId, bool includeExtras, QString reason);
    // The row with this id, whatever its profile.
    QCoro::Task<std::optional<Movie>> movieRow(qint64 movieId);
    QCoro::Task<std::optional<SeriesData>> seriesRow(qint64 seriesId);
    // The row's TMDB id, matching its title first when it has none.
    QCoro::Task<std::optional<qint64>> resolveMovieTmdbId(Movie row);
    QCoro::Task<std::optional<qint64>> resolveSeriesTmdbId(SeriesData row);

    // "fr" or "en": the language of the texts TMDB answers in now.
    QString textLanguage() const;
    // The language whose title logos rank first.
    QString imageLanguage() const;

    // Raising it makes every running scan's later matches stale.
    int scanGeneration() const { return m_scanGeneration; }
    void advanceScanGeneration() { ++m_scanGeneration; }
    const TmdbScanMetrics &scanMetrics() const { return m_scanMetrics; }
    TmdbScanMetrics &scanMetrics() { return m_scanMetrics; }

    TmdbService &service() { return m_service; }
    AppDatabase &database() { return m_database; }
    Clock &clock() { return m_clock; }

private:
    enum class Kind { movie, series };

    // The metadata language as the cache keys hold it.
    QString languageKey() const;
    QCoro::Task<bool> autoMatch(Kind kind, qint64 rowId, QString title, std::optional<int> scanGeneration);
    QCoro::Task<> writeMatch(Kind kind, qint64 rowId, TmdbSearchResult match);

    AppDatabase &m_database;
    TmdbService &m_service;
    Clock &m_clock;
    TmdbMatcher m_matcher;
    TmdbFetchSlots m_detailsSlots;
    TmdbDetailsCache m_movieDetails;
    TmdbDetailsCache m_tvDetails;
    TmdbNegativeMatches m_movieNegativeMatches;
    TmdbNegativeMatches m_seriesNegativeMatches;
    int m_scanGeneration = 0;
    TmdbScanMetrics m_scanMetrics;
};
