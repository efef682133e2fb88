#pragma once

// The programme reminders of a profile and where each stands.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_EPG_REMINDERS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(channelId, "channel_id", integer, required, .references = SqlReferences::kChannels) \
    COLUMN(programStart, "program_start", dateTime, required) \
    COLUMN(programEnd, "program_end", dateTime, nullable) \
    COLUMN(title, "title", text, required, .minLength = 1, .maxLength = 500) \
    COLUMN(remindAt, "remind_at", dateTime, required) \
    COLUMN(action, "action", text, defaulted, .defaultSql = "'watch'") \
    COLUMN(status, "status", text, defaulted, .defaultSql = "'scheduled'") \
    COLUMN(triggeredAt, "triggered_at", dateTime, nullable) \
    COLUMN(createdAt, "created_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(EpgRemindersTable, EpgReminder, EpgRemindersCompanion, ORVIK_EPG_REMINDERS_COLUMNS)
