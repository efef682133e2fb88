#include "features/home/spotlight/home_spotlight_catalog_enricher.h"

#include "core/utils/string_cleaner.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/home/domain/home_card_artwork.h"
#include "features/home/spotlight/home_spotlight_texts.h"

#include "features/playlist/data/playlist_repository.h"
#include "features/series/data/series_lookups.h"
#include "features/series/domain/localized_text.h"
#include "features/tmdb/data/tmdb_details_loader.h"

namespace {

const QString kReason = QStringLiteral("home_spotlight");

std::optional<double> positive(std::optional<double> value)
{
    return value && *value > 0 ? value : std::nullopt;
}

} // namespace

HomeSpotlightCatalogEnricher::HomeSpotlightCatalogEnricher(PlaylistRepository *playlists, AppDatabase *database,
                                                           TmdbDetailsLoader *tmdb,
                                                           std::function<QString()> languageCode)
    : m_playlists(playlists)
    , m_database(database)
    , m_tmdb(tmdb)
    , m_languageCode(std::move(languageCode))
{
}

QCoro::Task<std::optional<HomeSpotlightDetails>> HomeSpotlightCatalogEnricher::details(HomeSpotlightCard card)
{
    if (const auto id = card.movieId())
        co_return co_await movieDetails(*id);
    if (const auto id = card.seriesRowId())
        co_return co_await seriesDetails(*id);
    co_return std::nullopt;
}

QCoro::Task<std::optional<HomeSpotlightDetails>> HomeSpotlightCatalogEnricher::movieDetails(qint64 movieId)
{
    if (!m_playlists)
        co_return std::nullopt;
    std::optional<Movie> row = co_await m_playlists->getFullMovieById(movieId);
    // A server-catalogue film comes with the server's details: TMDB is not asked about it.
    if (row && m_tmdb && !CatalogV2Ids::catalogV2StreamIdFromUrl(row->streamUrl)) {
        if (co_await m_tmdb->ensureMovieDetailsLoaded(movieId, kReason))
            row = co_await m_playlists->getFullMovieById(movieId);
    }
    if (!row)
        co_return std::nullopt;
    const auto tmdbTitle = homeSpotlightMovieTitleCandidate({row->tmdbTitle}, row->name, row->group);
    co_return HomeSpotlightDetails{
        .title = StringCleaner::resolveTitle(row->group, row->name, {.tmdbTitle = tmdbTitle}),
        .overview = resolvedOverview(*row, m_languageCode()),
        .backdropUrl = row->backdropPath,
        .posterUrl = row->posterPath,
        .logoUrl = row->logoPath,
        .releaseDate = row->releaseDate,
        .genres = row->genres,
        .rating = positive(row->rating),
        .runtimeMinutes = row->runtime ? std::optional(int(*row->runtime)) : std::nullopt,
        .trailerKey = std::nullopt,
    };
}

QCoro::Task<std::optional<HomeSpotlightDetails>> HomeSpotlightCatalogEnricher::seriesDetails(qint64 seriesId)
{
    if (!m_database)
        co_return std::nullopt;
    if (m_tmdb)
        co_await m_tmdb->ensureSeriesDetailsLoaded(seriesId, kReason);
    SeriesLookups lookups(*m_database);
    const std::optional<SeriesData> row = co_await lookups.getSeriesById(seriesId);
    if (!row)
        co_return std::nullopt;
    co_return HomeSpotlightDetails{
        .title =
            StringCleaner::resolveTitle(row->groupTitle, row->name, {.tmdbTitle = firstNonEmpty({row->tmdbTitle})}),
        .overview = resolvedPlot(*row, m_languageCode()),
        .backdropUrl = row->backdropPath,
        .posterUrl = row->posterPath,
        .logoUrl = row->logoPath,
        .releaseDate = row->releaseDate ? std::optional(row->releaseDate->toString(Qt::ISODate)) : std::nullopt,
        .genres = row->genres,
        .rating = positive(row->rating),
        .runtimeMinutes = std::nullopt,
        .trailerKey = row->trailerKey,
    };
}
