#pragma once

// The local writes a store made while one of its syncs was under way. A sync watches its profile from
// before it asks for the account's list until its merge is queued: whatever was written meanwhile is
// newer than that list, whether its own push is still waiting, has landed or has failed, so the merge
// leaves it as it stands instead of taking an add for one the account dropped or bringing back what was
// removed. A store notes a write in the same turn of the event loop as it queues the write's database
// job, so that a merge queued before the job runs before it, and one queued after it knows the write.
#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class LocalWriteLedger {
public:
    // The keys written in one scope (a profile) while the watch lives.
    class Watch {
    public:
        Watch() = default;
        QSet<QString> written() const { return m_keys ? *m_keys : QSet<QString>(); }
        bool wrote(const QString &key) const { return m_keys && m_keys->contains(key); }

    private:
        friend class LocalWriteLedger;
        std::shared_ptr<QSet<QString>> m_keys;
    };

    Watch watch(const QString &scope);
    // A key that a later merge must leave as the write made it.
    void note(const QString &scope, const QString &key);
    void note(const QString &scope, const QStringList &keys);

private:
    QHash<QString, std::vector<std::weak_ptr<QSet<QString>>>> m_watches;
};
