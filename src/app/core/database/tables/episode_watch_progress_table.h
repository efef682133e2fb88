#pragma once

// The resume point and watched flag of each episode row, per profile; `sync_key` holds the key the
// account knows the episode by when another device gave it a stronger one than this device can make.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_EPISODE_WATCH_PROGRESS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(episodeId, "episode_id", integer, required, .references = SqlReferences::kEpisodes) \
    COLUMN(position, "position", integer, required) \
    COLUMN(duration, "duration", integer, nullable) \
    COLUMN(isWatched, "is_watched", boolean, defaulted, .defaultSql = "0") \
    COLUMN(lastPlayedAt, "last_played_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime) \
    COLUMN(watchedAt, "watched_at", dateTime, nullable) \
    COLUMN(syncKey, "sync_key", text, nullable, .since = 69)
// clang-format on

ORVIK_DECLARE_TABLE(EpisodeWatchProgressTable, EpisodeWatchProgressData, EpisodeWatchProgressCompanion,
                    ORVIK_EPISODE_WATCH_PROGRESS_COLUMNS)
