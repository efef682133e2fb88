#pragma once

// The on-demand films of every source of a profile and those mirrored from the server catalogue.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_MOVIES_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles, .since = 30) \
    COLUMN(playlistId, "playlist_id", integer, required, .references = SqlReferences::kPlaylists) \
    COLUMN(name, "name", text, required, .minLength = 1, .maxLength = 500) \
    COLUMN(streamUrl, "stream_url", text, required, .converter = ColumnConverter::sourceAddress) \
    COLUMN(group, "group", text, defaulted, .defaultSql = "'Uncategorized'") \
    COLUMN(logo, "logo", text, nullable) \
    COLUMN(duration, "duration", integer, defaulted, .defaultSql = "0") \
    COLUMN(sourceItemId, "source_item_id", text, nullable, .since = 34) \
    COLUMN(tmdbId, "tmdb_id", text, nullable) \
    COLUMN(tmdbTitle, "tmdb_title", text, nullable, .since = 38) \
    COLUMN(overview, "overview", text, nullable) \
    COLUMN(overviewFr, "overview_fr", text, nullable, .since = 48) \
    COLUMN(overviewEn, "overview_en", text, nullable, .since = 48) \
    COLUMN(releaseDate, "release_date", text, nullable) \
    COLUMN(rating, "rating", real, nullable) \
    COLUMN(posterPath, "poster_path", text, nullable, .since = 29) \
    COLUMN(backdropPath, "backdrop_path", text, nullable) \
    COLUMN(logoPath, "logo_path", text, nullable, .since = 45) \
    COLUMN(genres, "genres", text, nullable, .since = 11) \
    COLUMN(director, "director", text, nullable, .since = 11) \
    COLUMN(cast, "cast", text, nullable, .since = 11) \
    COLUMN(runtime, "runtime", integer, nullable, .since = 12) \
    COLUMN(productionCompanies, "production_companies", text, nullable, .since = 28) \
    COLUMN(resolution, "resolution", text, nullable, .since = 41) \
    COLUMN(catalogV2ItemId, "catalog_v2_item_id", text, nullable, .since = 51) \
    COLUMN(catalogV2ProfileId, "catalog_v2_profile_id", text, nullable, .since = 51) \
    COLUMN(catalogV2StreamId, "catalog_v2_stream_id", text, nullable, .since = 51) \
    COLUMN(catalogV2SourceId, "catalog_v2_source_id", text, nullable, .since = 51) \
    COLUMN(catalogV2ContentType, "catalog_v2_content_type", text, nullable, .since = 51) \
    COLUMN(catalogV2SyncedAt, "catalog_v2_synced_at", dateTime, nullable, .since = 51) \
    COLUMN(isFavorite, "is_favorite", boolean, defaulted, .defaultSql = "0") \
    COLUMN(addedAt, "added_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(MoviesTable, Movie, MoviesCompanion, ORVIK_MOVIES_COLUMNS)
