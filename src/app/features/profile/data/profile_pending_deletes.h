#pragma once

// Backend ids of profiles deleted on this device whose deletion the backend has not confirmed yet, per
// account, under "profiles_pending_delete_backend_ids_<user id>": sorted, without duplicates or blanks,
// and no key at all while the list is empty.
#include <QStringList>

class PreferencesStore;

class ProfilePendingDeletes {
public:
    explicit ProfilePendingDeletes(PreferencesStore &preferences);

    static QString key(const QString &account);

    QStringList list(const QString &account) const;
    void remember(const QString &account, const QString &backendId);
    void forget(const QString &account, const QString &backendId);

private:
    void store(const QString &account, QStringList ids);

    PreferencesStore &m_preferences;
};
