#pragma once

// The category names a profile has hidden, per kind of content.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_HIDDEN_CATEGORIES_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(contentType, "content_type", text, required) \
    COLUMN(categoryName, "category_name", text, required) \
    COLUMN(createdAt, "created_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(HiddenCategoriesTable, HiddenCategory, HiddenCategoriesCompanion, ORVIK_HIDDEN_CATEGORIES_COLUMNS)
