/*
 * Maintains one row of counters per playlist. A recount, a delta and a reset all build that row
 * through metadataRow, so each of them fills the same columns and the stamps cannot be forgotten.
 * The coroutines read the clock before they hand their job to the database, so the stamp is the
 * time of the request rather than of the write. The jobs capture plain values, not the store, and
 * stay valid however long they wait.
 */
#include "features/playlist/data/playlist_metadata_store.h"

#include "core/database/tables/playlist_metadatas_table.h"
#include "features/playlist/data/playlist_row_store.h"

#include <algorithm>

namespace {

PlaylistMetadatasCompanion metadataRow(qint64 playlistId, const PlaylistContentStats &counts, const QDateTime &now)
{
    PlaylistMetadatasCompanion row;
    row.playlistId = playlistId;
    row.channelCount = counts.channelCount;
    row.movieCount = counts.movieCount;
    row.seriesCount = counts.seriesCount;
    row.moviesTmdbCount = counts.moviesTmdbCount;
    row.seriesTmdbCount = counts.seriesTmdbCount;
    row.lastRefresh = std::optional<QDateTime>(now);
    row.modelVersion = qint64(PlaylistMetadataStore::kModelVersion);
    return row;
}

// Keeps a count between 0 and kMaxCount: a stored 3 with a delta of -5 gives 0, not -2. A clamped
// result no longer matches the sum of the deltas, and only a recount puts that right.
qint64 moved(qint64 stored, qint64 delta)
{
    return std::clamp<qint64>(stored + delta, 0, PlaylistMetadataStore::kMaxCount);
}

} // namespace

PlaylistMetadataStore::PlaylistMetadataStore(AppDatabase &db, Clock &clock)
    : m_db(db)
    , m_clock(clock)
{
}

QCoro::Task<> PlaylistMetadataStore::refreshSnapshot(qint64 playlistId)
{
    const QDateTime now = m_clock.now();
    auto job = [playlistId, now](DbSession &s) { snapshotIn(s, playlistId, now); };
    co_await m_db.write(std::move(job));
}

void PlaylistMetadataStore::snapshotIn(DbSession &s, qint64 playlistId, const QDateTime &now)
{
    s.upsert(metadataRow(playlistId, PlaylistRowStore::countContent(s, playlistId), now));
}

QCoro::Task<> PlaylistMetadataStore::applyDelta(qint64 playlistId, PlaylistMetadataDelta delta)
{
    const QDateTime now = m_clock.now();
    auto job = [playlistId, delta, now](DbSession &s) {
        // The stored row is read inside the write job, next to its upsert, so that the sums do not
        // start from counts read before another write. With no row yet, the delta is applied to a
        // default record and the upsert creates the row.
        const auto stored = s.selectOne<PlaylistMetadatasTable>(QStringLiteral("WHERE playlist_id = ? LIMIT 1"), {playlistId});
        const PlaylistMetadata current = stored.value_or(PlaylistMetadata{});
        PlaylistContentStats counts;
        counts.channelCount = moved(current.channelCount, delta.live);
        counts.movieCount = moved(current.movieCount, delta.movies);
        counts.seriesCount = moved(current.seriesCount, delta.series);
        counts.moviesTmdbCount = moved(current.moviesTmdbCount, delta.moviesTmdb);
        counts.seriesTmdbCount = moved(current.seriesTmdbCount, delta.seriesTmdb);
        s.upsert(metadataRow(playlistId, counts, now));
    };
    co_await m_db.write(std::move(job));
}

QCoro::Task<> PlaylistMetadataStore::reset(qint64 playlistId)
{
    const QDateTime now = m_clock.now();
    auto job = [playlistId, now](DbSession &s) { s.upsert(metadataRow(playlistId, {}, now)); };
    co_await m_db.write(std::move(job));
}
