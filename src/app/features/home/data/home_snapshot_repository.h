#pragma once

// Keeps each profile's home snapshot in the table home_snapshots, behind a cache that spares decoding
// the document again while the stored row has not changed. Never throws: failures are logged and
// answered with none or false; an unreadable document, or one that still holds a source's
// credentials, is deleted. A call still waiting for the database when the repository goes (the player
// stopping) ends without it: a read with none, a write as the database answered.
#include "features/home/domain/home_snapshot.h"

#include <QHash>

#include <QCoro/QCoroTask>

#include <memory>

class AppDatabase;

class HomeSnapshotRepository {
public:
    explicit HomeSnapshotRepository(AppDatabase &db);

    QCoro::Task<std::optional<HomeSnapshot>> read(qint64 profileId);
    // False for a profile id below 1 and when the row could not be stored.
    QCoro::Task<bool> write(qint64 profileId, HomeSnapshot snapshot);
    QCoro::Task<> clear(qint64 profileId);

private:
    QCoro::Task<std::optional<HomeSnapshot>> cachedIfCurrent(qint64 profileId);

    AppDatabase &m_db;
    QHash<qint64, HomeSnapshot> m_cache;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};
