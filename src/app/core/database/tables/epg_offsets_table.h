#pragma once

// Guide time shifts in minutes, for one channel or for every channel of one source.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_EPG_OFFSETS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(scopeType, "scope_type", text, required, .minLength = 1, .maxLength = 32) \
    COLUMN(scopeId, "scope_id", integer, required) \
    COLUMN(offsetMinutes, "offset_minutes", integer, required) \
    COLUMN(updatedAt, "updated_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(EpgOffsetsTable, EpgOffset, EpgOffsetsCompanion, ORVIK_EPG_OFFSETS_COLUMNS)
