#pragma once

// The de-duplication keys of what each source already has stored, read from the database once per
// source and then kept in memory, where every later write of the source adds to the same set. A clear
// of the source forgets them; a load that a clear overtook still answers its callers but is not kept.
#include "core/concurrency/shared_task.h"
#include "core/database/app_database.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <memory>

using KeySet = std::shared_ptr<QSet<QString>>;
using AddedAtMap = std::shared_ptr<QHash<QString, QDateTime>>;

struct KnownMovieKeys {
    KeySet keys;
    // Absent when the load was not kept (a clear overtook it).
    AddedAtMap addedAt;
};

class CatalogKnownKeys {
public:
    static constexpr int kPageSize = 2000;

    explicit CatalogKnownKeys(AppDatabase &db);

    QCoro::Task<KeySet> liveKeys(qint64 playlistId);
    QCoro::Task<KnownMovieKeys> movieKeys(qint64 playlistId);
    // The portal series ids of the source's series rows.
    QCoro::Task<KeySet> seriesIds(qint64 playlistId);

    // Drops the running loads and moves the generation, so that they are not kept.
    void forgetLoads(qint64 playlistId);
    // Drops the sets too.
    void forget(qint64 playlistId);

private:
    struct MovieLoad {
        KeySet keys;
        AddedAtMap addedAt;
    };
    QCoro::Task<KeySet> loadLiveKeys(qint64 playlistId);
    QCoro::Task<MovieLoad> loadMovieKeys(qint64 playlistId);

    AppDatabase &m_db;
    QHash<qint64, KeySet> m_liveKeys;
    QHash<qint64, KeySet> m_movieKeys;
    QHash<qint64, AddedAtMap> m_movieAddedAt;
    QHash<qint64, KeySet> m_seriesIds;
    SingleFlight<qint64, KeySet> m_liveLoads;
    SingleFlight<qint64, MovieLoad> m_movieLoads;
    QHash<qint64, qint64> m_generation;
};
