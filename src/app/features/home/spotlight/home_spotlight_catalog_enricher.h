#pragma once

// Enrichment from the local catalogue, TMDB and the server catalogue. A film is asked about twice at
// once: its TMDB record, and its detailed row, the one its page shows (completed by its portal and TMDB,
// see detailedMovieProvider); a film without a detailed row (one of the server catalogue, or gone from
// the table) takes the server catalogue's artwork instead, and TMDB is never asked about a
// server-catalogue film. A series' row is read after its provider information and its TMDB details were
// loaded (waited for at most 2 s). With TMDB off, TMDB is not asked.
#include "core/database/tables/movies_table.h"
#include "core/models/channel.h"
#include "core/models/tmdb_metadata.h"
#include "core/utils/clock.h"
#include "features/home/domain/home_card_artwork.h"
#include "features/home/spotlight/home_spotlight_enricher.h"

#include <functional>

class AppDatabase;
class PlaylistRepository;
class TmdbDetailsLoader;

class HomeSpotlightCatalogEnricher final : public HomeSpotlightEnricher {
public:
    using MetadataLookup = std::function<QCoro::Task<std::optional<TmdbMetadata>>(qint64 movieId)>;
    using ArtworkLookup = std::function<QCoro::Task<std::optional<HomeCardArtwork>>(Channel movie)>;
    // None when no row has that id.
    using DetailedMovie = std::function<QCoro::Task<std::optional<Movie>>(qint64 movieId)>;

    // Any of them may be missing (a home without sources, TMDB or server catalogue).
    struct Sources {
        PlaylistRepository *playlists = nullptr;
        AppDatabase *database = nullptr;
        TmdbDetailsLoader *tmdb = nullptr;
        MetadataLookup metadata;
        ArtworkLookup catalogueArtwork;
        DetailedMovie detailedMovie;
        // "fr" or "en": the language of the texts.
        std::function<QString()> languageCode;
        // None counts as on.
        std::function<bool()> tmdbEnabled;
        Clock *clock = nullptr;
    };

    explicit HomeSpotlightCatalogEnricher(Sources sources);

    QCoro::Task<std::optional<HomeSpotlightDetails>> details(HomeSpotlightCard card) override;

    static constexpr std::chrono::milliseconds kSeriesWarmupWait{2000};

private:
    QCoro::Task<std::optional<HomeSpotlightDetails>> movieDetails(HomeSpotlightCard card, qint64 movieId);
    QCoro::Task<std::optional<HomeSpotlightDetails>> seriesDetails(qint64 seriesId);
    // None also when the look-up failed.
    QCoro::Task<std::optional<HomeCardArtwork>> catalogueArtwork(Channel movie);
    bool tmdbOn() const;
    Clock &clock() const;

    Sources m_sources;
};
