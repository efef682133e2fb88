#pragma once

// Every movie or episode download a profile asked for: its source, its file and how far it got.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_DOWNLOADS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(itemType, "item_type", text, required) \
    COLUMN(canonicalId, "canonical_id", text, required) \
    COLUMN(remoteUrl, "remote_url", text, required, .converter = ColumnConverter::sourceAddress) \
    COLUMN(variantLabel, "variant_label", text, nullable) \
    COLUMN(title, "title", text, required) \
    COLUMN(posterPath, "poster_path", text, nullable) \
    COLUMN(seriesCanonicalId, "series_canonical_id", text, nullable) \
    COLUMN(seriesTitle, "series_title", text, nullable) \
    COLUMN(seasonNumber, "season_number", integer, nullable) \
    COLUMN(episodeNumber, "episode_number", integer, nullable) \
    COLUMN(baseDirectory, "base_directory", text, required) \
    COLUMN(relativeDirectory, "relative_directory", text, required) \
    COLUMN(filename, "filename", text, required) \
    COLUMN(fileSize, "file_size", integer, nullable) \
    COLUMN(bytesDownloaded, "bytes_downloaded", integer, defaulted, .defaultSql = "0") \
    COLUMN(status, "status", text, required) \
    COLUMN(taskId, "task_id", text, nullable) \
    COLUMN(errorMessage, "error_message", text, nullable) \
    COLUMN(createdAt, "created_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime) \
    COLUMN(completedAt, "completed_at", dateTime, nullable) \
    COLUMN(replacedBy, "replaced_by", integer, nullable, .since = 66) \
    COLUMN(category, "category", text, nullable, .since = 73)
// clang-format on

ORVIK_DECLARE_TABLE(DownloadsTable, DownloadRow, DownloadsCompanion, ORVIK_DOWNLOADS_COLUMNS)
