#pragma once

// The series a series page shows as similar. A series of the server catalogue gets the catalogue's
// similar series, mirrored into local rows so that their pages open. Any other gets the profile's
// series that TMDB recommends for it; when TMDB gives none (no TMDB id, none of them in the library, a
// failure), at most 10 of the first 20 series of its own category by name, of the whole library for an
// uncategorized one. Hidden categories stay out and the series itself never shows.
#include "core/database/tables/series_table.h"

#include <QCoroTask>
#include <QList>
#include <QSet>

#include <functional>

class CatalogSeriesMirror;
class CatalogV2Repository;
class SeriesRepository;

class SimilarSeriesFinder {
public:
    // The profile's rows among TMDB's recommendations for a TMDB id, in TMDB's order.
    using Recommendations = std::function<QCoro::Task<QList<SeriesData>>(QString tmdbId, qint64 profileId)>;

    struct Services {
        SeriesRepository &library;
        // Empty without TMDB: the category alone.
        Recommendations recommendations{};
        // Either absent: a catalogue series has no similar series.
        CatalogV2Repository *catalog = nullptr;
        CatalogSeriesMirror *mirror = nullptr;
    };

    static constexpr int kShown = 10;
    static constexpr int kCategoryPage = 20;

    explicit SimilarSeriesFinder(Services services) : m_services(std::move(services)) {}

    QCoro::Task<QList<SeriesData>> find(SeriesData series, QSet<QString> hiddenGroups);

private:
    QCoro::Task<QList<SeriesData>> fromCatalogue(SeriesData series, QSet<QString> hiddenGroups);
    QCoro::Task<QList<SeriesData>> fromTmdb(SeriesData series, QSet<QString> hiddenGroups);
    QCoro::Task<QList<SeriesData>> fromCategory(SeriesData series, QSet<QString> hiddenGroups);

    Services m_services;
};
