#pragma once

// The profiles of an account as the per-profile families see them (sources, orders, hidden items): a
// request names a backend profile id, and the backend serves it only to the account that owns it.
// The profiles family owns the table; the others only read it through here.
#include "server/backend_database.h"

#include <QString>

namespace AccountProfiles {

// The trimmed id when it names a live profile of the account; else the request is refused with 404
// "Profile not found" (another account's profile looks exactly like a missing one).
QString requireOwned(BackendDatabase::Session &db, const QString &accountId, const QString &profileId);

} // namespace AccountProfiles
