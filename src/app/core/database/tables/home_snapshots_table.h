#pragma once

// The last good home screen of a profile, as JSON, so the next start paints at once.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_HOME_SNAPSHOTS_COLUMNS(COLUMN) \
    COLUMN(profileId, "profile_id", integer, key, .references = SqlReferences::kProfiles) \
    COLUMN(snapshotVersion, "snapshot_version", integer, required) \
    COLUMN(payloadJson, "payload_json", text, required) \
    COLUMN(updatedAt, "updated_at", dateTime, required)
// clang-format on

ORVIK_DECLARE_TABLE(HomeSnapshotsTable, HomeSnapshotRow, HomeSnapshotsCompanion, ORVIK_HOME_SNAPSHOTS_COLUMNS)
