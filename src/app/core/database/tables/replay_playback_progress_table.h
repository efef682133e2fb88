#pragma once

// Where a profile stopped in a catch-up programme of a live channel.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_REPLAY_PLAYBACK_PROGRESS_COLUMNS(COLUMN) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(playlistId, "playlist_id", integer, required, .references = SqlReferences::kPlaylists) \
    COLUMN(streamId, "stream_id", text, required) \
    COLUMN(programStart, "program_start", dateTime, required) \
    COLUMN(position, "position", integer, required) \
    COLUMN(duration, "duration", integer, required) \
    COLUMN(expiresAt, "expires_at", dateTime, nullable) \
    COLUMN(updatedAt, "updated_at", dateTime, required)
// clang-format on

ORVIK_DECLARE_TABLE(ReplayPlaybackProgressTable, ReplayPlaybackProgressData, ReplayPlaybackProgressCompanion,
                    ORVIK_REPLAY_PLAYBACK_PROGRESS_COLUMNS)
