#pragma once

// Source passwords are enciphered under one key in the secure store. When that key is lost, each such
// password reads as missing: its source asks for it again, and every other source keeps working.
#include "core/database/app_database.h"

namespace PlaylistPasswordAudit {
// Whether any credential is stored enciphered; reads the texts as stored, so it needs no key.
QCoro::Task<bool> encipheredTextsExist(AppDatabase &db);
// Marks each source whose stored password cannot be deciphered as needing it again, and clears the mark
// of those whose password reads again; gives the number newly marked.
QCoro::Task<int> markSourcesNeedingPassword(AppDatabase &db);
} // namespace PlaylistPasswordAudit
