#pragma once

// The new-episode notifications of a profile, one per series, and whether they were seen.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_NEW_EPISODES_STATE_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(seriesId, "series_id", integer, required, .references = SqlReferences::kSeries) \
    COLUMN(isNotified, "is_notified", boolean, defaulted, .defaultSql = "0") \
    COLUMN(isSeen, "is_seen", boolean, defaulted, .defaultSql = "0") \
    COLUMN(hasNewSeason, "has_new_season", boolean, defaulted, .defaultSql = "0", .since = 36) \
    COLUMN(oldEpisodeCount, "old_episode_count", integer, required) \
    COLUMN(newEpisodeCount, "new_episode_count", integer, required) \
    COLUMN(detectedAt, "detected_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime) \
    COLUMN(seenAt, "seen_at", dateTime, nullable) \
    COLUMN(targetSeason, "target_season", integer, nullable, .since = 58)
// clang-format on

ORVIK_DECLARE_TABLE(NewEpisodesStateTable, NewEpisodesStateData, NewEpisodesStateCompanion,
                    ORVIK_NEW_EPISODES_STATE_COLUMNS)
