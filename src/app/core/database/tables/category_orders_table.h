#pragma once

// The position and custom name a profile gave each category of a kind of content.
#include "core/database/tables/table_declaration.h"

// clang-format off
#define ORVIK_CATEGORY_ORDERS_COLUMNS(COLUMN) \
    COLUMN(id, "id", integer, key, .autoIncrement = true) \
    COLUMN(profileId, "profile_id", integer, required, .references = SqlReferences::kProfiles) \
    COLUMN(contentType, "content_type", text, required) \
    COLUMN(categoryName, "category_name", text, required) \
    COLUMN(position, "position", integer, required) \
    COLUMN(customName, "custom_name", text, nullable, .since = 47) \
    COLUMN(updatedAt, "updated_at", dateTime, defaulted, .defaultSql = SqlDefaults::kInsertTime)
// clang-format on

ORVIK_DECLARE_TABLE(CategoryOrdersTable, CategoryOrder, CategoryOrdersCompanion, ORVIK_CATEGORY_ORDERS_COLUMNS)
