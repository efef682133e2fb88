#pragma once

// What the film and series views of a catalogue item share: the values read from its primary stream,
// its metadata or itself, in that order.
#include "features/catalog_v2/domain/catalog_v2_models.h"

namespace CatalogV2ItemValues {

// Trimmed; none when blank.
std::optional<QString> primaryStreamId(const CatalogV2Item &item);
// The primary stream's category, else the item's, else the name of its source.
QString group(const CatalogV2Item &item);
// The primary stream's source id, else the item's source.
QString sourceId(const CatalogV2Item &item);
// The metadata's TMDB id, else the item's, as decimal text.
std::optional<QString> tmdbId(const CatalogV2Item &item);

} // namespace CatalogV2ItemValues
