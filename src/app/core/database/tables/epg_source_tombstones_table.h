#pragma once

// Guide sources deleted locally whose deletion the backend has not accepted yet.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_EPG_SOURCE_TOMBSTONES_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(backendId, "backend_id", text, required) \
    COLUMN(syncVersion, "sync_version", integer, defaulted, .defaultSql = "1") \
    COLUMN(deletedAt, "deleted_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(EpgSourceTombstonesTable, EpgSourceTombstone, EpgSourceTombstonesCompanion,
                    ORVIK_EPG_SOURCE_TOMBSTONES_COLUMNS)
