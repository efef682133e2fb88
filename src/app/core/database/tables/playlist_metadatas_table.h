#pragma once

// The cached content counts of a source.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_PLAYLIST_METADATAS_COLUMNS(COLUMN) \
    COLUMN(playlistId, "playlist_id", integer, key, .references = SqlReferences::kPlaylists) \
    COLUMN(channelCount, "channel_count", integer, defaulted, .defaultSql = "0") \
    COLUMN(movieCount, "movie_count", integer, defaulted, .defaultSql = "0") \
    COLUMN(seriesCount, "series_count", integer, defaulted, .defaultSql = "0") \
    COLUMN(moviesTmdbCount, "movies_tmdb_count", integer, defaulted, .defaultSql = "0") \
    COLUMN(seriesTmdbCount, "series_tmdb_count", integer, defaulted, .defaultSql = "0") \
    COLUMN(lastRefresh, "last_refresh", dateTime, nullable) \
    COLUMN(modelVersion, "model_version", integer, defaulted, .defaultSql = "1")
// clang-format on

ORVIK_DECLARE_TABLE(PlaylistMetadatasTable, PlaylistMetadata, PlaylistMetadatasCompanion,
                    ORVIK_PLAYLIST_METADATAS_COLUMNS)
