#pragma once

// The published guide programmes of the live channels.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_PROGRAMS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles, .since = 30) \
    COLUMN(channelId, "channel_id", integer, required, .references = SqlReferences::kChannels) \
    COLUMN(start, "start", dateTime, required) \
    COLUMN(end, "end", dateTime, required) \
    COLUMN(title, "title", text, required) \
    COLUMN(description, "description", text, nullable) \
    COLUMN(category, "category", text, nullable) \
    COLUMN(icon, "icon", text, nullable) \
    COLUMN(createdAt, "created_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(ProgramsTable, ProgramRecord, ProgramsCompanion, ORVIK_PROGRAMS_COLUMNS)
