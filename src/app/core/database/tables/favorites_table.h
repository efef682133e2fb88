#pragma once

// The channels, movies and series a profile marked as favourite, by stable item identity.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_FAVORITES_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(itemType, "item_type", text, required, .minLength = 1, .maxLength = 50) \
    COLUMN(itemId, "item_id", text, required) \
    COLUMN(itemName, "item_name", text, required) \
    COLUMN(imageUrl, "image_url", text, nullable, .since = 42) \
    COLUMN(syncVersion, "sync_version", integer, defaulted, .defaultSql = "1", .since = 40) \
    COLUMN(updatedAt, "updated_at", dateTime, nullable, .since = 40) \
    COLUMN(createdAt, "created_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(FavoritesTable, Favorite, FavoritesCompanion, ORVIK_FAVORITES_COLUMNS)
