#pragma once

// The position a profile gave each of its sources.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_PLAYLIST_ORDERS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(playlistId, "playlist_id", integer, required, .references = SqlReferences::kPlaylists) \
    COLUMN(position, "position", integer, required) \
    COLUMN(updatedAt, "updated_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(PlaylistOrdersTable, PlaylistOrder, PlaylistOrdersCompanion, ORVIK_PLAYLIST_ORDERS_COLUMNS)
