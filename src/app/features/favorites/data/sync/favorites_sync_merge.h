#pragma once

// How a pull meets the local favourites of a profile, inside one database transaction: the remote rows
// are written under their stable ids into the profile being synced, unless a removal of them is still
// waiting; a whole list also deletes the local rows that the account no longer has, unless their add is
// still waiting; tombstones delete their item's rows, unless an add of it is waiting that the backend
// has not refused.
#include "core/sync/versioned_sync_wire.h"
#include "features/favorites/data/sync/favorites_outbox.h"

#include <QJsonArray>

class DbSession;

namespace FavoritesSyncMerge {

struct Result {
    bool changed = false;
    // A remote id that the backend should hold under its stable id: one insert and one delete each.
    QJsonArray migrationInserts;
    QJsonArray migrationDeletes;
    // Refused adds that a removal made elsewhere overrode: they leave the outbox.
    QStringList withdrawnAdds;
};

Result apply(DbSession &session, qint64 profileId, const QString &backendProfileId, const VersionedSyncWire::Pull &pull,
             const FavoritesOutbox::Writes &pending, const QDateTime &now);

// The profile's favourites as batch inserts under their stable ids, once per type and id.
QJsonArray localInserts(DbSession &session, qint64 profileId, const QString &backendProfileId);

} // namespace FavoritesSyncMerge
