#pragma once

// The playable episodes of a season, with the catalogue identities of mirrored ones.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_EPISODES_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles, .since = 30) \
    COLUMN(seriesId, "series_id", integer, required, .references = SqlReferences::kSeries) \
    COLUMN(seasonId, "season_id", integer, required, .references = SqlReferences::kSeasons) \
    COLUMN(episodeNumber, "episode_number", integer, required) \
    COLUMN(name, "name", text, required) \
    COLUMN(tmdbTitle, "tmdb_title", text, nullable, .since = 21) \
    COLUMN(containerExtension, "container_extension", text, nullable) \
    COLUMN(streamId, "stream_id", text, nullable) \
    COLUMN(streamUrl, "stream_url", text, required, .converter = ColumnConverter::sourceAddress) \
    COLUMN(duration, "duration", integer, defaulted, .defaultSql = "0") \
    COLUMN(rating, "rating", real, nullable) \
    COLUMN(addedAt, "added_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime) \
    COLUMN(tmdbId, "tmdb_id", text, nullable) \
    COLUMN(cover, "cover", text, nullable) \
    COLUMN(plot, "plot", text, nullable) \
    COLUMN(plotFr, "plot_fr", text, nullable, .since = 46) \
    COLUMN(plotEn, "plot_en", text, nullable, .since = 46) \
    COLUMN(catalogV2EpisodeId, "catalog_v2_episode_id", text, nullable, .since = 51) \
    COLUMN(catalogV2ProviderEpisodeId, "catalog_v2_provider_episode_id", text, nullable, .since = 51) \
    COLUMN(catalogV2ProfileId, "catalog_v2_profile_id", text, nullable, .since = 51) \
    COLUMN(catalogV2ParentItemId, "catalog_v2_parent_item_id", text, nullable, .since = 51) \
    COLUMN(catalogV2SeriesItemId, "catalog_v2_series_item_id", text, nullable, .since = 51) \
    COLUMN(catalogV2SourceId, "catalog_v2_source_id", text, nullable, .since = 51) \
    COLUMN(catalogV2SeasonNumber, "catalog_v2_season_number", integer, nullable, .since = 51) \
    COLUMN(catalogV2EpisodeNumber, "catalog_v2_episode_number", integer, nullable, .since = 51) \
    COLUMN(catalogV2SyncedAt, "catalog_v2_synced_at", dateTime, nullable, .since = 51)
// clang-format on

ORVIK_DECLARE_TABLE(EpisodesTable, EpisodesData, EpisodesCompanion, ORVIK_EPISODES_COLUMNS)
