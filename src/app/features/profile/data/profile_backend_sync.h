#pragma once

// The backend side of the profile store: the backend id of a local profile, the profile sync that merges
// the backend's profiles into `profiles` by a cursor, the deletions still to be sent, the remote steps of
// creation and update, and the profile settings kept on the backend. One sync runs at a time, and one
// backend-id operation per local profile.
#include "core/concurrency/shared_task.h"
#include "core/settings/parental_protections_keeper.h"
#include "core/sync/local_write_ledger.h"
#include "features/profile/data/profile_backend_client.h"
#include "features/profile/data/profile_edit.h"
#include "features/profile/data/profile_pending_deletes.h"
#include "features/profile/data/profile_rows.h"
#include "features/profile/data/profile_unsent_edits.h"
#include "features/profile/data/profile_wire.h"

#include <functional>

class PreferencesStore;
class ProfileAccount;

class ProfileBackendSync {
public:
    struct Services {
        ProfileAccount &account;
        ProfileRows &rows;
        ProfileBackendClient &client;
        PreferencesStore &preferences;
        // Told when a sync run starts (true) and ends (false).
        std::function<void(bool)> onSyncInProgress;
        // Gives a profile linked again the locks and PINs this device kept for it; none keeps nothing.
        ParentalProtectionsKeeper *protections = nullptr;
        // Told once such protections are given back.
        std::function<void()> onProtectionsRestored;
    };

    struct RemoteCreation {
        std::optional<QString> backendId;
        qint64 version = 1;
        std::optional<QDateTime> updatedAt;
    };

    explicit ProfileBackendSync(Services services);

    static QString cursorKey(const QString &account);
    static QString countKey(const QString &account);

    // The profile's backend id, linking it to a backend profile of the same name or creating one; none
    // when signed out, without a stored user, or on failure.
    QCoro::Task<std::optional<QString>> ensureBackendId(qint64 id);

    // The running sync run, or a new one for the account (the hint stands in when no user is stored);
    // a finished false while signed out. It gives true when it changed a row.
    SharedTask<bool> syncProfiles(std::optional<QString> accountHint);
    bool syncInProgress() const { return m_runningSync.has_value(); }
    const std::optional<SharedTask<bool>> &runningSync() const { return m_runningSync; }

    // POST of a new profile. An HTTP failure gives an unlinked result; any other failure is raised when
    // the account already had a profile.
    QCoro::Task<RemoteCreation> remoteCreate(QString name, std::optional<QString> avatar, std::optional<QString> pin,
                                             bool accountHadProfile);
    // PUT of an edit made locally, with the fields of earlier edits the backend has not received; false
    // only when the backend reported a version conflict (the row then holds the backend's state). Any
    // other failure keeps the fields unsent: the next sync sends them before it merges.
    QCoro::Task<bool> remoteUpdate(qint64 id, ProfileEdit edit, qint64 expectedVersion, QString nameBefore);

    ProfilePendingDeletes &pendingDeletes() { return m_pendingDeletes; }
    // A row of the account is about to be edited or deleted here (keys of ProfileRemoteMerge): a sync
    // whose list was asked for before leaves it as it is. Called as the write is queued.
    void noteWrite(const QString &account, const QStringList &keys) { m_writes.note(account, keys); }
    // DELETE of each pending id; a confirmed one (2xx or 404) is forgotten, any other failure keeps it.
    QCoro::Task<> sendPendingDeletes(QString account);

    QCoro::Task<QJsonObject> fetchSettings(qint64 id);
    QCoro::Task<bool> saveSettings(qint64 id, QJsonObject settings);

private:
    struct SyncAccount;

    QCoro::Task<std::optional<QString>> ensureBackendIdLocked(qint64 id);
    QCoro::Task<> restoreProtections(QString account, std::vector<Profile> rows);
    QCoro::Task<bool> performSync(std::optional<QString> accountHint);
    QCoro::Task<bool> runSync(QString account);
    QCoro::Task<std::optional<QString>> resolveSyncAccount(std::optional<QString> accountHint);
    std::optional<QString> startCursor(const QString &account, const std::vector<Profile> &local);
    QCoro::Task<ProfileWire::RemoteProfilesSyncPayload> fetchRemoteProfileDelta(std::optional<QString> cursor);
    QCoro::Task<bool> mergeRemoteProfiles(QString account, std::vector<Profile> local, ProfileWire::RemoteProfilesSyncPayload payload,
                                          QSet<QString> pending, QSet<qint64> unsent, LocalWriteLedger::Watch written);
    QCoro::Task<bool> pushUnlinkedRows(QString account);
    // PUT of the unsent fields of each linked row; a version conflict leaves the backend's state to the
    // merge, any other failure keeps them.
    QCoro::Task<> sendUnsentEdits(QString account);
    // The row takes the backend's answer to an update.
    QCoro::Task<> adoptUpdateAnswer(qint64 id, QJsonValue answer, QString nameBefore);
    QCoro::Task<std::optional<QString>> pushUnlinkedRow(Profile row);
    // Writes the linking fields of a backend answer into the row; false (and logged) when another row
    // already holds the backend id.
    QCoro::Task<bool> link(qint64 id, QString backendId, QJsonValue answer);
    QCoro::Task<bool> link(qint64 id, ProfilesCompanion values);

    Services m_services;
    ProfilePendingDeletes m_pendingDeletes;
    ProfileUnsentEdits m_unsentEdits;
    SingleFlight<qint64, std::optional<QString>> m_backendIdOperations;
    std::optional<SharedTask<bool>> m_runningSync;
    // Edits and deletions by account, while a sync runs.
    LocalWriteLedger m_writes;
};
