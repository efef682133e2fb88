#pragma once

// The read side of the catalogue, one object per kind of list, over one shared context. The repository
// owns it and answers its read methods with it.
#include "features/playlist/data/queries/aggregated_live_channel_pages.h"
#include "features/playlist/data/queries/catalog_lookups.h"
#include "features/playlist/data/queries/live_channel_queries.h"
#include "features/playlist/data/queries/live_channel_variants.h"
#include "features/playlist/data/queries/merged_live_scope.h"
#include "features/playlist/data/queries/movie_queries.h"
#include "features/playlist/data/queries/series_queries.h"

struct CatalogReadSide {
    explicit CatalogReadSide(CatalogReadContext readContext)
        : context(readContext)
        , live(context)
        , mergedScopes(context)
        , livePages(context, mergedScopes)
        , liveVariants(context, mergedScopes)
        , movies(context)
        , series(context)
        , lookups(context)
    {
    }
    CatalogReadSide(const CatalogReadSide &) = delete;
    CatalogReadSide &operator=(const CatalogReadSide &) = delete;

    CatalogReadContext context;
    LiveChannelQueries live;
    MergedLiveScopes mergedScopes;
    AggregatedLiveChannelPages livePages;
    LiveChannelVariants liveVariants;
    MovieQueries movies;
    SeriesQueries series;
    CatalogLookups lookups;
};
