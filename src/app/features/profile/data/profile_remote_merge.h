#pragma once

// The backend's profiles written into an account's rows in one write, against the rows as they stand at
// that moment rather than as they stood when the sync began: a profile created or linked while the sync
// was fetching is then matched by its backend id and never inserted a second time.
#include "core/database/db_session.h"
#include "core/database/profile_leftovers.h"
#include "core/database/tables/profiles_table.h"
#include "features/profile/data/profile_wire.h"

#include <QSet>

struct ProfileRemoteMerge {
    QString account;
    // The account's rows when the sync began: a full snapshot removes only those of them that it no
    // longer lists and that still hold the backend id they held then.
    std::vector<Profile> before;
    ProfileWire::RemoteProfilesSyncPayload payload;
    // Backend ids whose deletion is still to be sent: the backend's copy is ignored.
    QSet<QString> pending;
    // Local rows holding edits the backend has not received: they keep their own state.
    QSet<qint64> unsent;
    // Rows edited or deleted here since the list was asked for ("row:<id>", "backend:<backend id>"):
    // newer than the list, they stay as they are.
    QSet<QString> writtenSince;

    static QString rowKey(qint64 id) { return QStringLiteral("row:") + QString::number(id); }
    static QString backendKey(const QString &backendId) { return QStringLiteral("backend:") + backendId; }

    struct Outcome {
        bool changed = false;
        // An empty full snapshot while linked rows exist removes nothing.
        bool keptLinkedRows = false;
        // What the removed profiles left outside the database, to remove after the write.
        ProfileLeftovers leftovers;
    };
    Outcome apply(DbSession &s) const;
};
