#pragma once

// The favourites' side of the account sync. Local changes wait in the backend profile's outbox and go
// out in order, removals first, one pass at a time per backend profile; a pull brings the changes made
// elsewhere (a delta after the stored cursor, or the whole list) and merges them so that nothing still
// waiting in the outbox is undone. Ids that other devices sent in a local form are stored under their
// stable id, and the rewrite goes back to the backend.
#include "core/sync/local_write_ledger.h"
#include "features/favorites/data/sync/favorites_backend_client.h"
#include "features/favorites/data/sync/favorites_outbox.h"
#include "features/playlist/data/keyed_serial_queue.h"

#include <functional>

class AppDatabase;
class Clock;
class PreferencesStore;

class FavoritesSync {
public:
    struct Dependencies {
        AppDatabase &db;
        PreferencesStore &preferences;
        FavoritesBackendClient &backend;
        const Clock &clock;
        // Links a local profile to the account; none when that cannot be done now.
        std::function<QCoro::Task<std::optional<QString>>(qint64 localProfileId)> ensureBackendId;
    };

    explicit FavoritesSync(Dependencies dependencies);

    FavoritesOutbox &outbox() { return m_outbox; }
    // Local writes by local profile id in decimal and outbox entry: a merge leaves them as they stand.
    LocalWriteLedger &writes() { return m_writes; }
    // The backend id of a local profile: the stored one, else one the account gives it now when signed in.
    QCoro::Task<std::optional<QString>> backendProfileIdOf(qint64 localProfileId);

    // One pass over the outbox of `backendProfileId`, after the passes asked for before it; never fails.
    QCoro::Task<> sendPendingWrites(qint64 localProfileId, QString backendProfileId);

    // `profileId` is the backend profile id of the profile, or its local id in decimal. True when the
    // local favourites changed; every failure answers false and leaves the local rows as they were.
    QCoro::Task<bool> syncFavorites(QString profileId);

private:
    QCoro::Task<> writePass(qint64 localProfileId, QString backendProfileId);
    QCoro::Task<FavoritesBackendClient::Outcome> pushRow(qint64 localProfileId, QString backendProfileId, QString itemType,
                                                         QString itemId);
    QCoro::Task<bool> pullAndMerge(qint64 localProfileId, QString backendProfileId);

    AppDatabase &m_db;
    PreferencesStore &m_preferences;
    FavoritesBackendClient &m_backend;
    const Clock &m_clock;
    std::function<QCoro::Task<std::optional<QString>>(qint64)> m_ensureBackendId;
    FavoritesOutbox m_outbox;
    LocalWriteLedger m_writes;
    KeyedSerialQueue<QString> m_passes;
};
