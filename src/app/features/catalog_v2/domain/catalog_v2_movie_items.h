#pragma once

// The film of a catalogue item as the movie lists show it: no local row (profile and source 0), its
// stream a "catalog-v2://" address, its id the item's stable number until it is mirrored.
#include "domain/movies/movie_item.h"
#include "features/catalog_v2/domain/catalog_v2_models.h"

MovieItem catalogV2MovieItemFromItem(const CatalogV2Item &item, const QString &backendProfileId);
// The date of an ISO-8601 release date (in UTC when it names a zone), else the trimmed text; none when blank.
std::optional<QString> catalogV2ReleaseDay(const std::optional<QString> &releaseDate);
