#pragma once

// The home rails read from the server catalogue: one page per rail, its films or series checked
// against the hidden categories and the artwork the rail needs, then mirrored into local rows so that
// every card is a row of `movies` or `series`. A film that fails to mirror gives its place to the next
// one; one series that fails fails the page. Nothing is thrown: a failure is the `failed` outcome.
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"
#include "features/catalog_v2/data/catalog_v2_types.h"
#include "features/home/data/continue_watching/continue_watching_series_hydration.h"
#include "features/home/data/home_catalog_artwork.h"
#include "features/home/domain/home_card_artwork.h"
#include "features/home/domain/home_catalog_candidates.h"
#include "features/home/domain/home_section_result.h"

#include <QSet>

#include <QCoro/QCoroTask>

class CatalogMirrorService;
class CatalogSeriesMirror;
class CatalogV2Repository;

struct HomeCatalogMovieQuery {
    // None or empty: the catalogue is not asked.
    std::optional<QString> backendProfileId;
    int pageSize = 40;
    QSet<QString> hiddenGroups;
    int wanted = 20;
    CatalogV2Sort sort = CatalogV2Sort::popularity;
    // Names the rail in the debug lines.
    QString label;
    bool requireArtwork = false;
    HomeCatalogSpotlightNeeds spotlight;
};

class HomeCatalogRails {
public:
    static constexpr int kSeriesPageSize = 40;
    static constexpr int kSeriesWanted = 20;

    HomeCatalogRails(CatalogV2Repository &catalog, CatalogMirrorService &movieMirror, CatalogSeriesMirror &seriesMirror);

    QCoro::Task<HomeCatalogResult<Channel>> fetchMovies(HomeCatalogMovieQuery query);
    QCoro::Task<HomeCatalogResult<SeriesData>> fetchSeries(std::optional<QString> backendProfileId, QSet<QString> hiddenGroups,
                                                           CatalogV2Sort sort, QString label);

    // The card artwork of a film a catalogue rail brought, by its local row id; kept for the process.
    static std::optional<HomeCardArtwork> movieArtwork(qint64 movieId);
    // The catalogue's artwork of single cards, asked for on demand.
    HomeCatalogArtwork artwork() const { return HomeCatalogArtwork(m_catalog); }
    // The catalogue's series of continue-watching episodes that no local series stands for.
    ContinueWatchingSeriesHydration seriesHydration() const { return {m_catalog, m_seriesMirror}; }

private:
    CatalogV2Repository &m_catalog;
    CatalogMirrorService &m_movieMirror;
    CatalogSeriesMirror &m_seriesMirror;
};
