#pragma once

// TMDB data attached to a channel; kept by the schema, emptied only by the clearing operations.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_TMDB_METADATA_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(channelId, "channel_id", integer, required, .references = SqlReferences::kChannels) \
    COLUMN(tmdbId, "tmdb_id", integer, required) \
    COLUMN(mediaType, "media_type", text, required) \
    COLUMN(title, "title", text, required) \
    COLUMN(originalTitle, "original_title", text, required) \
    COLUMN(overview, "overview", text, nullable) \
    COLUMN(posterPath, "poster_path", text, nullable) \
    COLUMN(backdropPath, "backdrop_path", text, nullable) \
    COLUMN(voteAverage, "vote_average", real, nullable) \
    COLUMN(voteCount, "vote_count", integer, nullable) \
    COLUMN(releaseDate, "release_date", text, nullable) \
    COLUMN(genreIds, "genre_ids", text, nullable) \
    COLUMN(popularity, "popularity", real, nullable) \
    COLUMN(isManualMatch, "is_manual_match", boolean, defaulted, .defaultSql = "0") \
    COLUMN(createdAt, "created_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime) \
    COLUMN(updatedAt, "updated_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(TmdbMetadataTableTable, TmdbMetadataTableData, TmdbMetadataTableCompanion,
                    ORVIK_TMDB_METADATA_COLUMNS)
