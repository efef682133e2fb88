/*
 * Creates two scratch tables in the caller's database from the application's own table
 * descriptions, then runs one INSERT per entry, live entries into the first table and all others
 * into the second. A coroutine hands the batches to the database one after another, and the public
 * function blocks until it ends and passes on its seconds. The tables are left in the database
 * afterwards.
 */
#include "bare_insert.h"

#include "core/database/tables/channels_table.h"
#include "core/database/tables/movies_table.h"

#include <QCoro/QCoroTask>

#include <QElapsedTimer>

namespace {

constexpr qsizetype kBatch = 1500;

// The INSERT statements below spell these two names out again, so a renamed table has to be
// changed in both places.
const QString kPlainChannels = QStringLiteral("plain_channels");
const QString kPlainMovies = QStringLiteral("plain_movies");

QCoro::Task<double> insertAll(AppDatabase &db, qint64 profileId, qint64 playlistId, const QList<Channel> &entries)
{
    auto createTables = [](DbSession &s) {
        s.execute(ChannelsTable::description().createSql(SqlDefaults::kLatestVersion, kPlainChannels));
        s.execute(MoviesTable::description().createSql(SqlDefaults::kLatestVersion, kPlainMovies));
    };
    co_await db.write(std::move(createTables));
    // Started once the tables exist, so their creation is not counted; copying the batches is.
    QElapsedTimer timer;
    timer.start();
    for (qsizetype start = 0; start < entries.size(); start += kBatch) {
        // The job owns its entries. The last batch may be shorter: 4000 entries make 1500, 1500
        // and 1000.
        const QList<Channel> batch = entries.mid(start, kBatch);
        auto job = [batch, profileId, playlistId](DbSession &s) {
            for (const Channel &entry : batch) {
                if (entry.isLive()) {
                    // Values are bound by position and must keep the order of the columns.
                    s.execute(QStringLiteral("INSERT INTO plain_channels (profile_id, playlist_id, name, stream_url, \"group\", logo, "
                                             "tvg_id, epg_channel_id, duration, original_name, catchup_type, catchup_days, "
                                             "catchup_source) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {profileId, playlistId, entry.name.left(500), entry.streamUrl, entry.group, entry.logo, entry.tvgId,
                               entry.epgChannelId, entry.duration, entry.originalName, entry.catchupType,
                               entry.catchupDays ? SqlValue(*entry.catchupDays) : SqlValue(), entry.catchupSource});
                } else {
                    // The logo is written twice, as the logo and as the poster.
                    s.execute(QStringLiteral("INSERT INTO plain_movies (profile_id, playlist_id, name, stream_url, \"group\", logo, "
                                             "duration, poster_path) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                              {profileId, playlistId, entry.name.left(500), entry.streamUrl, entry.group, entry.logo,
                               entry.duration, entry.logo});
                }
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
