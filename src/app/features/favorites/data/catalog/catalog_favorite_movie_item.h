#pragma once

// The movie that a server-catalogue item gives the movie mirror: its play address is the item's
// primary stream ("catalog-v2://stream/<id>"), else the item itself ("catalog-v2://<item id>").
#include "features/catalog_v2/domain/catalog_v2_models.h"
#include "features/movies/domain/movie_item.h"

MovieItem catalogFavoriteMovieItem(const CatalogV2Item &item, const QString &backendProfileId);
