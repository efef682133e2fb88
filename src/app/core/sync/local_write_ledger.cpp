/*
 * Records written keys into the sets of the watches open on a scope. The ledger holds those sets
 * only weakly, so a watch ends when its last copy is destroyed, and expired entries are swept on
 * the next call for that scope.
 */
#include "core/sync/local_write_ledger.h"

#include <QStringList>

#include <algorithm>

LocalWriteLedger::Watch LocalWriteLedger::watch(const QString &scope)
{
    Watch watch;
    watch.m_keys = std::make_shared<QSet<QString>>();
    std::vector<std::weak_ptr<QSet<QString>>> &watches = m_watches[scope];
    std::erase_if(watches, [](const std::weak_ptr<QSet<QString>> &open) { return open.expired(); });
    watches.push_back(watch.m_keys);
    return watch;
}

void LocalWriteLedger::note(const QString &scope, const QString &key)
{
    note(scope, QStringList{key});
}

void LocalWriteLedger::note(const QString &scope, const QStringList &keys)
{
    // With no watch on the scope there is no merge to warn, so the keys are not kept.
    const auto found = m_watches.find(scope);
    if (found == m_watches.end())
        return;
    std::erase_if(*found, [](const std::weak_ptr<QSet<QString>> &open) { return open.expired(); });
    for (const std::weak_ptr<QSet<QString>> &open : *found)
        if (const std::shared_ptr<QSet<QString>> written = open.lock())
            for (const QString &key : keys)
                written->insert(key);
    if (found->empty())
        m_watches.erase(found);
}
