#pragma once

// How a movie or episode stream last opened, kept a day so the next start can skip resolution. The
// request headers may hold session cookies, so they are stored enciphered like source passwords.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_PLAYBACK_STREAM_CACHE_ENTRIES_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(cacheKey, "cache_key", text, required) \
    COLUMN(sourceUrlHash, "source_url_hash", text, required) \
    COLUMN(playbackUrl, "playback_url", text, required, .converter = ColumnConverter::sourceAddress) \
    COLUMN(headersJson, "headers_json", text, defaulted, .defaultSql = "'{}'", .converter = ColumnConverter::credential, .disclosure = Disclosure::hidden) \
    COLUMN(backend, "backend", text, required) \
    COLUMN(preferSoftwareDecoder, "prefer_software_decoder", boolean, defaulted, .defaultSql = "0") \
    COLUMN(mimeType, "mime_type", text, nullable) \
    COLUMN(isLive, "is_live", boolean, defaulted, .defaultSql = "0") \
    COLUMN(createdAt, "created_at", dateTime, required) \
    COLUMN(expiresAt, "expires_at", dateTime, required)
// clang-format on

ORVIK_DECLARE_TABLE(PlaybackStreamCacheEntriesTable, PlaybackStreamCacheEntry, PlaybackStreamCacheEntriesCompanion,
                    ORVIK_PLAYBACK_STREAM_CACHE_ENTRIES_COLUMNS)
