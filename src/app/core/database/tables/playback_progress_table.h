#pragma once

// The watch history and resume points of a profile, one row per item under the id this device gives it;
// `sync_item_id` holds the id the account knows it by when another device gave it one that goes before
// this device's (a TMDB match this device has not made, or another TMDB id of the title).
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_PLAYBACK_PROGRESS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(itemType, "item_type", text, required) \
    COLUMN(itemId, "item_id", text, required) \
    COLUMN(itemName, "item_name", text, required) \
    COLUMN(position, "position", integer, required) \
    COLUMN(duration, "duration", integer, nullable) \
    COLUMN(lastPlayedAt, "last_played_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime) \
    COLUMN(imageUrl, "image_url", text, nullable) \
    COLUMN(playlistId, "playlist_id", integer, nullable) \
    COLUMN(isWatched, "is_watched", boolean, defaulted, .defaultSql = "0", .since = 9) \
    COLUMN(syncVersion, "sync_version", integer, defaulted, .defaultSql = "1", .since = 40) \
    COLUMN(updatedAt, "updated_at", dateTime, nullable, .since = 40) \
    COLUMN(syncItemId, "sync_item_id", text, nullable, .since = 69)
// clang-format on

ORVIK_DECLARE_TABLE(PlaybackProgressTable, PlaybackProgressData, PlaybackProgressCompanion,
                    ORVIK_PLAYBACK_PROGRESS_COLUMNS)
