#pragma once

// The seasons of a series row.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_SEASONS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles, .since = 30) \
    COLUMN(seriesId, "series_id", integer, required, .references = SqlReferences::kSeries) \
    COLUMN(name, "name", text, required) \
    COLUMN(seasonNumber, "season_number", integer, required) \
    COLUMN(airDate, "air_date", dateTime, nullable) \
    COLUMN(episodeCount, "episode_count", integer, defaulted, .defaultSql = "0") \
    COLUMN(tmdbId, "tmdb_id", text, nullable) \
    COLUMN(cover, "cover", text, nullable) \
    COLUMN(plot, "plot", text, nullable)
// clang-format on

ORVIK_DECLARE_TABLE(SeasonsTable, SeasonsData, SeasonsCompanion, ORVIK_SEASONS_COLUMNS)
