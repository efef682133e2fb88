#pragma once

// Of several movie or series favourites of a profile that name one local row, one stays: a prefixed id
// before a bare one, then the oldest. Channels are never merged. Runs inside a database job.
#include <QtGlobal>

class DbSession;

namespace FavoriteDuplicateCleanup {

// The number of favourites deleted.
qint64 run(DbSession &session, qint64 profileId);

} // namespace FavoriteDuplicateCleanup
