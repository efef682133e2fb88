/*
 * Keeps the list of unconfirmed deletions in the preferences, one key per account. Each change
 * reads the stored list, alters the copy and writes it back whole, so no state is held in memory.
 */
#include "features/profile/data/profile_pending_deletes.h"

#include "core/config/storage_keys.h"
#include "core/storage/preferences_store.h"

ProfilePendingDeletes::ProfilePendingDeletes(PreferencesStore &preferences)
    : m_preferences(preferences)
{
}

QString ProfilePendingDeletes::key(const QString &account)
{
    return StorageKeys::profilesPendingDeletes(account);
}

// Entries are cleaned on reading as well, so stored values such as " a1", "a1" and "" come back as
// the single id "a1".
QStringList ProfilePendingDeletes::list(const QString &account) const
{
    QStringList ids;
    for (const QString &entry : m_preferences.getStringList(key(account)).value_or(QStringList())) {
        const QString id = entry.trimmed();
        if (!id.isEmpty() && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

void ProfilePendingDeletes::remember(const QString &account, const QString &backendId)
{
    const QString id = backendId.trimmed();
    if (id.isEmpty())
        return;
    QStringList ids = list(account);
    if (ids.contains(id))
        return;
    ids.append(id);
    store(account, ids);
}

void ProfilePendingDeletes::forget(const QString &account, const QString &backendId)
{
    const QString id = backendId.trimmed();
    if (id.isEmpty())
        return;
    QStringList ids = list(account);
    // One removal is enough because list() leaves no duplicates; an unknown id causes no write.
    if (!ids.removeOne(id))
        return;
    store(account, ids);
}

void ProfilePendingDeletes::store(const QString &account, QStringList ids)
{
    if (ids.isEmpty()) {
        m_preferences.remove(key(account));
        return;
    }
    ids.sort();
    m_preferences.setStringList(key(account), ids);
}
