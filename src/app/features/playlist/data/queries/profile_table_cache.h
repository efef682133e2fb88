#pragma once

// What a search reads of one table for one profile, held in memory: the first database job that asks
// reads it, a write to the table drops it. A job keeps what it was given alive after a drop.
#include "core/database/app_database.h"

#include <QHash>

#include <functional>
#include <memory>
#include <mutex>

template<typename Value>
class ProfileTableCache {
public:
    using Load = std::function<Value(DbSession &, qint64 profileId)>;

    // What database jobs read; a job keeps it alive after its cache is gone.
    class Values {
    public:
        explicit Values(Load load) : m_load(std::move(load)) {}

        // Within a database job: the profile's value, read now when no job has since the last write.
        std::shared_ptr<const Value> of(DbSession &s, qint64 profileId)
        {
            const std::lock_guard lock(m_mutex);
            if (const auto found = m_values.constFind(profileId); found != m_values.cend())
                return *found;
            auto value = std::make_shared<const Value>(m_load(s, profileId));
            m_values.insert(profileId, value);
            return value;
        }

        void drop()
        {
            const std::lock_guard lock(m_mutex);
            m_values.clear();
        }

    private:
        const Load m_load;
        std::mutex m_mutex;
        QHash<qint64, std::shared_ptr<const Value>> m_values;
    };

    ProfileTableCache(AppDatabase &db, const QString &table, Load load)
        : m_values(std::make_shared<Values>(std::move(load)))
    {
        // Direct: the announcement comes on the database thread before any later job runs.
        m_dropOnWrite = QObject::connect(&db, &AppDatabase::tablesWritten, [values = std::weak_ptr<Values>(m_values), table](const QSet<QString> &tables) {
            if (const std::shared_ptr<Values> held = values.lock(); held && tables.contains(table))
                held->drop();
        });
    }
    ~ProfileTableCache() { QObject::disconnect(m_dropOnWrite); }
    ProfileTableCache(const ProfileTableCache &) = delete;
    ProfileTableCache &operator=(const ProfileTableCache &) = delete;

    const std::shared_ptr<Values> &values() const { return m_values; }

private:
    std::shared_ptr<Values> m_values;
    QMetaObject::Connection m_dropOnWrite;
};
