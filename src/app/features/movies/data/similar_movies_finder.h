#pragma once

// The films a film page shows as similar. A film of the server catalogue gets the catalogue's similar
// items, mirrored into local rows so that their pages open; any other gets the profile's films that
// TMDB recommends for it. Either source failing gives no similar film, and says so in the log. Films do
// not fall back to their category. Hidden categories stay out and the film itself never shows.
#include "core/database/tables/movies_table.h"

#include <QCoroTask>
#include <QList>
#include <QSet>

#include <functional>

class CatalogMirrorService;
class CatalogV2Repository;

class SimilarMoviesFinder {
public:
    // The profile's rows among TMDB's recommendations for a TMDB id, in TMDB's order.
    using Recommendations = std::function<QCoro::Task<QList<Movie>>(QString tmdbId, qint64 profileId)>;

    struct Services {
        // Empty without TMDB.
        Recommendations recommendations{};
        // Either absent: a catalogue film has no similar films.
        CatalogV2Repository *catalog = nullptr;
        CatalogMirrorService *mirror = nullptr;
    };

    explicit SimilarMoviesFinder(Services services) : m_services(std::move(services)) {}

    QCoro::Task<QList<Movie>> find(Movie movie, QSet<QString> hiddenGroups);

private:
    QCoro::Task<QList<Movie>> fromCatalogue(Movie movie, QString similarItemId, QSet<QString> hiddenGroups);

    Services m_services;
};
