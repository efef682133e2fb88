#pragma once

// The XMLTV guide sources of a profile, added by hand or following a playlist.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_EPG_SOURCES_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(backendId, "backend_id", text, nullable) \
    COLUMN(name, "name", text, required, .minLength = 1, .maxLength = 255) \
    COLUMN(url, "url", text, required, .converter = ColumnConverter::sourceAddress) \
    COLUMN(userAgent, "user_agent", text, nullable) \
    COLUMN(httpEtag, "http_etag", text, nullable, .since = 52) \
    COLUMN(httpLastModified, "http_last_modified", text, nullable, .since = 52) \
    COLUMN(priority, "priority", integer, defaulted, .defaultSql = "0") \
    COLUMN(enabled, "enabled", boolean, defaulted, .defaultSql = "1") \
    COLUMN(originType, "origin_type", text, defaulted, .defaultSql = "'manual'") \
    COLUMN(linkedPlaylistId, "linked_playlist_id", integer, nullable, .references = "playlists (id) ON DELETE SET NULL") \
    COLUMN(linkedPlaylistBackendId, "linked_playlist_backend_id", text, nullable) \
    COLUMN(isAutoManaged, "is_auto_managed", boolean, defaulted, .defaultSql = "0") \
    COLUMN(lastSync, "last_sync", dateTime, nullable) \
    COLUMN(automaticRetryBlockedReason, "automatic_retry_blocked_reason", text, nullable, .since = 56) \
    COLUMN(lastLoadErrorAt, "last_load_error_at", dateTime, nullable, .since = 56) \
    COLUMN(syncVersion, "sync_version", integer, defaulted, .defaultSql = "1") \
    COLUMN(updatedAt, "updated_at", dateTime, nullable) \
    COLUMN(createdAt, "created_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(EpgSourcesTable, EpgSourceRecord, EpgSourcesCompanion, ORVIK_EPG_SOURCES_COLUMNS)
