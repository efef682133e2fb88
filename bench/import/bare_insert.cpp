#include "bare_insert.h"

#include "core/database/schema/fts_schema.h"

#include <QCoro/QCoroTask>

#include <QElapsedTimer>

namespace {

constexpr qsizetype kBatch = 1500;

QCoro::Task<double> insertAll(AppDatabase &db, qint64 profileId, qint64 playlistId, const QList<Channel> &entries)
{
    auto dropTriggers = [](DbSession &s) {
        for (const QString &name : FtsSchema::allTriggerNames())
            s.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + name);
    };
    co_await db.write(std::move(dropTriggers));
    QElapsedTimer timer;
    timer.start();
    for (qsizetype start = 0; start < entries.size(); start += kBatch) {
        const QList<Channel> batch = entries.mid(start, kBatch);
        auto job = [batch, profileId, playlistId](DbSession &s) {
            for (const Channel &entry : batch) {
                const QString table = entry.isLive() ? QStringLiteral("channels") : QStringLiteral("movies");
                s.execute(QStringLiteral("INSERT INTO %1 (profile_id, playlist_id, name, stream_url, \"group\", logo, duration) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)")
                              .arg(table),
                          {profileId, playlistId, entry.name.left(500), entry.streamUrl, entry.group, entry.logo, entry.duration});
            }
        };
        co_await db.write(std::move(job));
    }
    co_return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

double bareBulkInsert(AppDatabase &db, qint64 profileId, qint64 playlistId, const QList<Channel> &entries)
{
    return QCoro::waitFor(insertAll(db, profileId, playlistId, entries));
}
