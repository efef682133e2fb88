/*
 * Adds movies whose de-duplication key is new and, for those already known, refreshes only the
 * added date. One pass over the list sorts the movies while keeping the key set and, where there
 * is one, the map of known dates up to date. Date changes are written first, then the new rows in
 * batches, and the metadata counts follow once the writes are done. Rows are built twice, once to
 * check and count a movie and again when its batch is written, so that only positions have to be
 * kept.
 */
#include "features/playlist/data/writing/movie_writer.h"

#include "core/database/bulk_load.h"
#include "core/database/write_pacing.h"
#include "core/services/perf_trace.h"
#include "domain/catalog/catalog_keys.h"

#include <QElapsedTimer>

MovieWriter::MovieWriter(AppDatabase &db, CatalogKnownKeys &knownKeys, PlaylistMetadataStore &metadata)
    : m_db(db)
    , m_knownKeys(knownKeys)
    , m_metadata(metadata)
{
}

std::optional<MoviesCompanion> MovieWriter::newRow(const Channel &movie, qint64 playlistId, qint64 profileId)
{
    // Trimming comes before the cut, so leading spaces do not use up the allowed length. keyOf
    // repeats the same two steps so that the key is built from the name as it is stored; change
    // both together.
    const QString name = movie.name.trimmed().left(kMaxNameLength);
    if (name.isEmpty() || movie.streamUrl.trimmed().isEmpty())
        return std::nullopt;
    MoviesCompanion row = MoviesCompanion::insert(profileId, playlistId, name, movie.streamUrl);
    row.group = movie.group;
    const std::optional<QString> logo = CatalogKeys::trimmedOrNull(movie.logo);
    row.logo = logo;
    row.posterPath = logo;
    row.duration = movie.duration;
    row.sourceItemId = CatalogKeys::extractXtreamSourceItemId(movie.streamUrl);
    row.tmdbId = CatalogKeys::normalizeTmdbId(movie.tmdbId);
    row.rating = movie.rating;
    row.isFavorite = movie.isFavorite;
    // Without a valid date the column is left unset rather than given an invalid time.
    if (movie.createdAt.isValid())
        row.addedAt = movie.createdAt;
    return row;
}

QString MovieWriter::keyOf(const Channel &movie, qint64 playlistId)
{
    return CatalogKeys::buildMovieDedupKey(movie.name.trimmed().left(kMaxNameLength), playlistId,
                                           CatalogKeys::extractXtreamSourceItemId(movie.streamUrl), movie.streamUrl,
                                           movie.tmdbId);
}

// Compares whole seconds, so 10:00:00.200 and 10:00:00.900 count as equal. An invalid time equals
// nothing, not even another invalid one, so a key with no known date leads to an update.
bool MovieWriter::sameStoredTime(const QDateTime &a, const QDateTime &b)
{
    return a.isValid() && b.isValid() && a.toSecsSinceEpoch() == b.toSecsSinceEpoch();
}

QCoro::Task<> MovieWriter::insertMovies(qint64 playlistId, qint64 profileId, ChannelRange movies,
                                        ChunkProgress onChunkProgress)
{
    if (movies.isEmpty())
        co_return;
    QElapsedTimer total;
    total.start();
    const KnownMovieKeys known = co_await m_knownKeys.movieKeys(playlistId);
    // The positions of the new titles; their rows are made a batch at a time.
    QList<qsizetype> inserts;
    qint64 withTmdb = 0;
    QList<AddedAtUpdate> addedAtUpdates;
    for (qsizetype i = 0; i < movies.size(); ++i) {
        co_await WritePacing::yieldCooperatively(i);
        const Channel movie = movies.at(i);
        std::optional<MoviesCompanion> row = newRow(movie, playlistId, profileId);
        // Skipped before its key is added, so a movie that cannot be stored does not block a later
        // usable one with the same key.
        if (!row)
            continue;
        const QString key = keyOf(movie, playlistId);
        const qsizetype before = known.keys->size();
        known.keys->insert(key);
        if (known.keys->size() > before) {
            if (known.addedAt)
                known.addedAt->insert(key, movie.createdAt);
            // Two checks are needed: the column must be set, and the optional inside it must hold
            // a value. A column set to null does not count.
            if (row->tmdbId.present() && row->tmdbId.get())
                ++withTmdb;
            inserts.append(i);
            continue;
        }
        if (!movie.createdAt.isValid())
            continue;
        if (known.addedAt && sameStoredTime(known.addedAt->value(key), movie.createdAt))
            continue;
        addedAtUpdates.append({row->sourceItemId.get(), movie.streamUrl, movie.createdAt});
        // Records the new date at once, so a further copy with the same date in this list is not
        // queued again.
        if (known.addedAt)
            known.addedAt->insert(key, movie.createdAt);
    }
    if (!addedAtUpdates.isEmpty())
        co_await applyAddedAtUpdates(playlistId, addedAtUpdates);
    if (inserts.empty()) {
        // When only dates changed, the metadata store is still called, with a delta that adds
        // nothing; when nothing changed at all, it is not called.
        if (!addedAtUpdates.isEmpty())
            co_await m_metadata.applyDelta(playlistId, {});
        co_return;
    }
    QElapsedTimer dbWrite;
    dbWrite.start();
    // The index is a position within inserts, which leads to the movie. Each of these already
    // passed newRow in the loop above, so the same input gives a row again.
    std::function<std::optional<MoviesCompanion>(qsizetype)> rowAt = [&](qsizetype index) {
        return newRow(movies.at(inserts[index]), playlistId, profileId);
    };
    std::function<QCoro::Task<>()> write = [&]() -> QCoro::Task<> {
        co_await insertMadeInBatches(m_db, inserts.size(), rowAt, kBatchSize, onChunkProgress);
    };
    const QStringList tables{QStringLiteral("movies")};
    co_await m_db.bulkLoads().runIfWorthIt(tables, inserts.size(), write);
    const qint64 dbWriteMs = dbWrite.elapsed();
    const qsizetype inserted = inserts.size();
    co_await m_metadata.applyDelta(playlistId, {.movies = inserted, .moviesTmdb = withTmdb});
    if (PerfTrace::enabled()) {
        qDebug().noquote() << QStringLiteral("[PERF][DB_WRITE][movies] playlist=%1 rows=%2 chunks=%3 db_write=%4ms total=%5ms")
                                  .arg(playlistId)
                                  .arg(inserted)
                                  .arg(batchCount(inserted, kBatchSize))
                                  .arg(dbWriteMs)
                                  .arg(total.elapsed());
    }
}

QCoro::Task<> MovieWriter::applyAddedAtUpdates(qint64 playlistId, QList<AddedAtUpdate> updates)
{
    auto job = [playlistId, updates](DbSession &s) {
        for (const AddedAtUpdate &update : updates) {
            MoviesCompanion values;
            values.addedAt = update.addedAt;
            const QString sourceItemId = update.sourceItemId.value_or(QString()).trimmed();
            qint64 changed = 0;
            if (!sourceItemId.isEmpty())
                changed = s.update(values, QStringLiteral("playlist_id = ? AND source_item_id = ?"), {playlistId, sourceItemId});
            // Runs when there is no source item id and also when that id matched no row, as
            // changed is 0 in both cases. The address is compared untrimmed because newRow stores
            // it untrimmed.
            if (changed == 0)
                s.update(values, QStringLiteral("playlist_id = ? AND stream_url = ?"), {playlistId, update.streamUrl});
        }
    };
    co_await m_db.write(std::move(job));
}
