#pragma once

// The parent series of a continue-watching episode that no local row stands for, found in the server
// catalogue by its TMDB id, else by its title, and mirrored into a local row. A title search whose hits
// carry another title gives none and writes nothing. Never throws.
#include "core/database/tables/series_table.h"

#include <QCoro/QCoroTask>

class CatalogSeriesMirror;
class CatalogV2Repository;

class ContinueWatchingSeriesHydration {
public:
    static constexpr int kNameSearchSize = 5;

    ContinueWatchingSeriesHydration(CatalogV2Repository &catalog, CatalogSeriesMirror &mirror) : m_catalog(catalog), m_mirror(mirror) {}

    QCoro::Task<std::optional<SeriesData>> hydrate(QString catalogueProfileId, QString seriesName, std::optional<QString> seriesTmdbId);

private:
    QCoro::Task<std::optional<SeriesData>> hydrateUnguarded(QString profile, QString seriesName, std::optional<QString> seriesTmdbId);

    CatalogV2Repository &m_catalog;
    CatalogSeriesMirror &m_mirror;
};
