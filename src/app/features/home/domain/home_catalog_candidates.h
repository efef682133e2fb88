#pragma once

// Which catalogue films and series may enter a home rail: the artwork and spotlight checks, the stream
// a film plays from when some categories are hidden, and the reason counted for those left out.
#include "features/catalog_v2/domain/catalog_v2_models.h"
#include "features/home/domain/home_card_artwork.h"

#include <QSet>

struct HomeCatalogSpotlightNeeds {
    bool backdrop = false;
    bool logo = false;
    bool overview = false;
};

namespace HomeCatalogCandidates {

bool movieHasArtwork(const CatalogV2Item &item);
// "no_backdrop", "no_logo" or "no_overview", the first that is missing; none when all needed are there.
std::optional<QString> missingSpotlightNeed(const CatalogV2Item &item, HomeCatalogSpotlightNeeds needs);
// The first playable visible stream, else the first visible one; none when every stream is hidden.
std::optional<CatalogV2StreamSummary> selectMovieStream(const CatalogV2Item &item, const QSet<QString> &hidden);
// "no_streams", "hidden_category" or "uncategorized".
QString movieRejectionReason(const CatalogV2Item &item, const QSet<QString> &hidden);
bool isSeriesVisible(const CatalogV2Item &item, const QSet<QString> &hidden);
// "hidden_category" or "uncategorized".
QString seriesRejectionReason(const CatalogV2Item &item, const QSet<QString> &hidden);

// The card artwork of a mirrored film: the metadata's value wherever it has one, the item's otherwise.
HomeCardArtwork movieArtwork(const CatalogV2Item &item);
// The TMDB title of a matched item: the metadata's title, else the English title.
std::optional<QString> tmdbTitle(const CatalogV2Item &item);
// A compact JSON array of the first two names, none when there is none.
std::optional<QString> genresJson(const QStringList &names);

// The first item, in the page's order, whose title, English title or original title has the name's
// series match key (or, for a name without one, equals it ignoring case). None when no title matches:
// an unrelated search hit is never taken for the title.
std::optional<CatalogV2Item> pickItemByName(const QList<CatalogV2Item> &items, const QString &name);

} // namespace HomeCatalogCandidates
