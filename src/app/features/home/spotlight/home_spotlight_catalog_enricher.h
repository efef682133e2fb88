#pragma once

// Enrichment from the local catalogue: TMDB's details are copied into the film's or series' row first
// (when the row lacks them, and never for a film of the server catalogue), then the row is read.
#include "features/home/spotlight/home_spotlight_enricher.h"

class AppDatabase;
class PlaylistRepository;
class TmdbDetailsLoader;

class HomeSpotlightCatalogEnricher final : public HomeSpotlightEnricher {
public:
    // Any of them may be missing (a home without sources, TMDB off); `languageCode` picks the texts.
    HomeSpotlightCatalogEnricher(PlaylistRepository *playlists, AppDatabase *database, TmdbDetailsLoader *tmdb,
                                 std::function<QString()> languageCode);

    QCoro::Task<std::optional<HomeSpotlightDetails>> details(HomeSpotlightCard card) override;

private:
    QCoro::Task<std::optional<HomeSpotlightDetails>> movieDetails(qint64 movieId);
    QCoro::Task<std::optional<HomeSpotlightDetails>> seriesDetails(qint64 seriesId);

    PlaylistRepository *m_playlists;
    AppDatabase *m_database;
    TmdbDetailsLoader *m_tmdb;
    std::function<QString()> m_languageCode;
};
