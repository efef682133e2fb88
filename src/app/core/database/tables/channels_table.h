#pragma once

// The live channels of every source of a profile.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_CHANNELS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles, .since = 30) \
    COLUMN(playlistId, "playlist_id", integer, required, .references = SqlReferences::kPlaylists) \
    COLUMN(name, "name", text, required, .minLength = 1, .maxLength = 500) \
    COLUMN(streamUrl, "stream_url", text, required, .converter = ColumnConverter::sourceAddress) \
    COLUMN(group, "group", text, defaulted, .defaultSql = "'Uncategorized'") \
    COLUMN(logo, "logo", text, nullable) \
    COLUMN(tvgId, "tvg_id", text, nullable) \
    COLUMN(epgChannelId, "epg_channel_id", text, nullable) \
    COLUMN(sourceItemId, "source_item_id", text, nullable, .since = 34) \
    COLUMN(tmdbId, "tmdb_id", text, nullable) \
    COLUMN(duration, "duration", integer, defaulted, .defaultSql = "-1") \
    COLUMN(isFavorite, "is_favorite", boolean, defaulted, .defaultSql = "0") \
    COLUMN(createdAt, "created_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime) \
    COLUMN(originalName, "original_name", text, nullable, .since = 13) \
    COLUMN(catchupType, "catchup_type", text, nullable, .since = 23) \
    COLUMN(catchupDays, "catchup_days", integer, nullable, .since = 23) \
    COLUMN(catchupSource, "catchup_source", text, nullable, .converter = ColumnConverter::sourceAddress, .since = 23)
// clang-format on

ORVIK_DECLARE_TABLE(ChannelsTable, ChannelRecord, ChannelsCompanion, ORVIK_CHANNELS_COLUMNS)
