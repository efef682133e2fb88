#pragma once

// The guide programmes of each guide source, tied to the matched local channels.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_EPG_SOURCE_PROGRAMS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(epgSourceId, "epg_source_id", integer, required, .references = SqlReferences::kEpgSources) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(channelId, "channel_id", integer, required, .references = SqlReferences::kChannels) \
    COLUMN(title, "title", text, required) \
    COLUMN(description, "description", text, nullable) \
    COLUMN(start, "start", dateTime, required) \
    COLUMN(end, "end", dateTime, required) \
    COLUMN(category, "category", text, nullable) \
    COLUMN(icon, "icon", text, nullable) \
    COLUMN(createdAt, "created_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(EpgSourceProgramsTable, EpgSourceProgram, EpgSourceProgramsCompanion,
                    ORVIK_EPG_SOURCE_PROGRAMS_COLUMNS)
