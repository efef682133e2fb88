#pragma once

// Single live channels a profile has hidden, by group, name and normalised key.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_HIDDEN_CHANNELS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(groupName, "group_name", text, required) \
    COLUMN(channelName, "channel_name", text, required) \
    COLUMN(normalizedKey, "normalized_key", text, required) \
    COLUMN(createdAt, "created_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(HiddenChannelsTable, HiddenChannel, HiddenChannelsCompanion, ORVIK_HIDDEN_CHANNELS_COLUMNS)
