#pragma once

// The local profiles of the accounts signed in on this installation; every per-user row points to one.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_PROFILES_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(backendId, "backend_id", text, nullable, .since = 16) \
    COLUMN(userId, "user_id", text, required) \
    COLUMN(name, "name", text, required, .minLength = 1, .maxLength = 100) \
    COLUMN(pin, "pin", text, nullable, .minLength = 4, .maxLength = 6, .converter = ColumnConverter::credential, .disclosure = Disclosure::hidden) \
    COLUMN(avatar, "avatar", text, nullable) \
    COLUMN(syncVersion, "sync_version", integer, defaulted, .defaultSql = "1", .since = 39) \
    COLUMN(updatedAt, "updated_at", dateTime, nullable, .since = 39) \
    COLUMN(createdAt, "created_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(ProfilesTable, Profile, ProfilesCompanion, ORVIK_PROFILES_COLUMNS)
