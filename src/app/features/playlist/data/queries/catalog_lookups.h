#pragma once

// Point lookups of movies and series (by ids, stream URLs, names, source item ids, Xtream ids or TMDB
// ids) and the variants of a title: the rows of the same profile that share its TMDB id.
#include "core/services/perf_trace.h"
#include "domain/movies/movie_item.h"
#include "features/playlist/data/queries/catalog_read_context.h"

#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"

struct MovieLookup {
    QSet<qint64> ids{};
    qint64 profileId = 0;
    QSet<QString> streamUrls{};
    QSet<QString> names{};
    QSet<QString> sourceItemIds{};
    QSet<QString> tmdbIds{};
};

struct SeriesLookup {
    QSet<qint64> ids{};
    QSet<QString> names{};
    qint64 profileId = 0;
    QSet<QString> xtreamIds{};
    QSet<QString> tmdbIds{};
};

class CatalogLookups {
public:
    static constexpr int kProbeRows = 40;
    static constexpr int kProbedCandidates = 8;

    explicit CatalogLookups(CatalogReadContext &context) : m_context(context) {}

    // The profile's movies matching any of the sets, compared exactly, an address also without the
    // portal's login; nothing when all are empty.
    QCoro::Task<QList<MovieItem>> getMovieItemsByIdsOrUrls(MovieLookup lookup);
    // Of any profile.
    QCoro::Task<std::optional<MovieItem>> getMovieItemById(qint64 movieId);
    QCoro::Task<std::optional<Movie>> getFullMovieById(qint64 movieId);
    // The profile's movies with exactly this TMDB id (the title's own row among them), by id.
    QCoro::Task<QList<MovieItem>> getMovieVariants(QString tmdbId, qint64 profileId, QSet<QString> excludedGroups = {});
    QCoro::Task<std::vector<SeriesData>> getSeriesByIds(QSet<qint64> ids, qint64 profileId);
    QCoro::Task<std::vector<SeriesData>> getSeriesByLookup(SeriesLookup lookup);
    // With at most one row for the TMDB id and a fallback title, series whose names resemble the title
    // are probed first (their Xtream details may carry the id).
    QCoro::Task<std::vector<SeriesData>> getSeriesVariants(QString tmdbId, qint64 profileId, std::optional<QString> fallbackTitle = std::nullopt);

private:
    QCoro::Task<std::vector<SeriesData>> seriesVariantsByTmdb(QString tmdbId, qint64 profileId);
    QCoro::Task<int> probeCandidatesByTitle(QList<qint64> knownIds, QString fallbackTitle, qint64 profileId, PerfSpan &span, QString tmdbId);

    CatalogReadContext &m_context;
};
