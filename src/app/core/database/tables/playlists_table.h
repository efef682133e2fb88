#pragma once

// The IPTV sources of a profile: M3U playlists and Xtream portals, with their credentials.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_PLAYLISTS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles, .since = 17) \
    COLUMN(backendId, "backend_id", text, nullable, .since = 16) \
    COLUMN(name, "name", text, required, .minLength = 1, .maxLength = 255) \
    COLUMN(url, "url", text, required, .converter = ColumnConverter::sourceAddress) \
    COLUMN(type, "type", text, required, .minLength = 1, .maxLength = 50) \
    COLUMN(username, "username", text, nullable) \
    COLUMN(password, "password", text, nullable, .converter = ColumnConverter::renewableCredential, .disclosure = Disclosure::masked) \
    COLUMN(epgUrl, "epg_url", text, nullable, .converter = ColumnConverter::sourceAddress) \
    COLUMN(userAgent, "user_agent", text, nullable) \
    COLUMN(lastSync, "last_sync", dateTime, nullable) \
    COLUMN(loadError, "load_error", text, nullable, .since = 59) \
    COLUMN(refreshPending, "refresh_pending", boolean, defaulted, .defaultSql = "0", .since = 60) \
    COLUMN(contentEtag, "content_etag", text, nullable, .since = 60) \
    COLUMN(contentLastModified, "content_last_modified", text, nullable, .since = 60) \
    COLUMN(contentHash, "content_hash", text, nullable, .since = 60) \
    COLUMN(validatorsInPreferences, "validators_in_preferences", boolean, defaulted, .defaultSql = "0", .since = 60) \
    COLUMN(syncVersion, "sync_version", integer, defaulted, .defaultSql = "1", .since = 40) \
    COLUMN(updatedAt, "updated_at", dateTime, nullable, .since = 40) \
    COLUMN(createdAt, "created_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(PlaylistsTable, PlaylistRecord, PlaylistsCompanion, ORVIK_PLAYLISTS_COLUMNS)
