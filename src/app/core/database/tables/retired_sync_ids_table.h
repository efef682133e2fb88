#pragma once

// Ids under which the account's backend still holds items that this device now keeps under another
// id: the backend is told to forget them at the next sync of the profile. `store` names whose ids they
// are: "history" (an item id) or "episode_progress" (an episode key of type "EPISODE", with its episode).
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_RETIRED_SYNC_IDS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(store, "store", text, required) \
    COLUMN(itemType, "item_type", text, required) \
    COLUMN(itemId, "item_id", text, required) \
    COLUMN(episodeId, "episode_id", integer, nullable) \
    COLUMN(retiredAt, "retired_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(RetiredSyncIdsTable, RetiredSyncId, RetiredSyncIdsCompanion, ORVIK_RETIRED_SYNC_IDS_COLUMNS)
