#pragma once

// The series of every source of a profile and those mirrored from the server catalogue.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_SERIES_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles, .since = 30) \
    COLUMN(playlistId, "playlist_id", integer, required, .references = SqlReferences::kPlaylists) \
    COLUMN(name, "name", text, required, .minLength = 1, .maxLength = 500) \
    COLUMN(groupTitle, "group_title", text, defaulted, .defaultSql = "'Uncategorized'") \
    COLUMN(logo, "logo", text, nullable) \
    COLUMN(plot, "plot", text, nullable) \
    COLUMN(plotFr, "plot_fr", text, nullable, .since = 46) \
    COLUMN(plotEn, "plot_en", text, nullable, .since = 46) \
    COLUMN(releaseDate, "release_date", dateTime, nullable) \
    COLUMN(rating, "rating", real, nullable) \
    COLUMN(tmdbId, "tmdb_id", text, nullable) \
    COLUMN(tmdbTitle, "tmdb_title", text, nullable, .since = 38) \
    COLUMN(xtreamId, "xtream_id", text, nullable, .since = 19) \
    COLUMN(addedAt, "added_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime) \
    COLUMN(posterPath, "poster_path", text, nullable, .since = 29) \
    COLUMN(backdropPath, "backdrop_path", text, nullable, .since = 15) \
    COLUMN(logoPath, "logo_path", text, nullable, .since = 45) \
    COLUMN(genres, "genres", text, nullable, .since = 15) \
    COLUMN(cast, "cast", text, nullable, .since = 15) \
    COLUMN(creator, "creator", text, nullable, .since = 15) \
    COLUMN(trailerKey, "trailer_key", text, nullable, .since = 15) \
    COLUMN(numberOfSeasons, "number_of_seasons", integer, nullable, .since = 15) \
    COLUMN(status, "status", text, nullable, .since = 15) \
    COLUMN(networks, "networks", text, nullable, .since = 15) \
    COLUMN(resolution, "resolution", text, nullable, .since = 41) \
    COLUMN(catalogV2ItemId, "catalog_v2_item_id", text, nullable, .since = 51) \
    COLUMN(catalogV2ProfileId, "catalog_v2_profile_id", text, nullable, .since = 51) \
    COLUMN(catalogV2StreamId, "catalog_v2_stream_id", text, nullable, .since = 51) \
    COLUMN(catalogV2SourceId, "catalog_v2_source_id", text, nullable, .since = 51) \
    COLUMN(catalogV2ContentType, "catalog_v2_content_type", text, nullable, .since = 51) \
    COLUMN(catalogV2SyncedAt, "catalog_v2_synced_at", dateTime, nullable, .since = 51) \
    COLUMN(lastContentCheck, "last_content_check", dateTime, nullable, .since = 26) \
    COLUMN(lastContentUpdate, "last_content_update", dateTime, nullable, .since = 26) \
    COLUMN(hasNewContent, "has_new_content", boolean, defaulted, .defaultSql = "0", .since = 26) \
    COLUMN(previousEpisodeCount, "previous_episode_count", integer, nullable, .since = 26)
// clang-format on

ORVIK_DECLARE_TABLE(SeriesTable, SeriesData, SeriesCompanion, ORVIK_SERIES_COLUMNS)

// The home snapshot embeds series rows in their JSON form and reads them back.
SeriesData seriesDataFromJson(const QJsonObject &json);
