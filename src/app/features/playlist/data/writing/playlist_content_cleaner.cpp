/*
 * Deletes a source's rows in one write job and, once that has succeeded, makes the known keys and
 * the fetch queue forget the source.
 */
#include "features/playlist/data/writing/playlist_content_cleaner.h"

PlaylistContentCleaner::PlaylistContentCleaner(AppDatabase &db, FtsTriggerSwitch &fts, CatalogKnownKeys &knownKeys,
                                               XtreamFetchQueue &fetchQueue, PlaylistMetadataStore &metadata)
    : m_db(db)
    , m_fts(fts)
    , m_knownKeys(knownKeys)
    , m_fetchQueue(fetchQueue)
    , m_metadata(metadata)
{
}

void PlaylistContentCleaner::deleteContent(DbSession &s, qint64 playlistId)
{
    const SqlParams id{playlistId};
    s.execute(QStringLiteral("DELETE FROM channels WHERE playlist_id = ?"), id);
    s.execute(QStringLiteral("DELETE FROM movies WHERE playlist_id = ?"), id);
    // Episodes and seasons are found through their series rows, so the series go last: deleted
    // earlier, they would leave these subselects with nothing to match.
    s.execute(QStringLiteral("DELETE FROM episodes WHERE series_id IN (SELECT id FROM series WHERE playlist_id = ?)"), id);
    s.execute(QStringLiteral("DELETE FROM seasons WHERE series_id IN (SELECT id FROM series WHERE playlist_id = ?)"), id);
    s.execute(QStringLiteral("DELETE FROM series WHERE playlist_id = ?"), id);
}

QCoro::Task<> PlaylistContentCleaner::clearContent(qint64 playlistId, bool manageFts)
{
    auto deletion = [this, playlistId]() -> QCoro::Task<> {
        auto job = [playlistId](DbSession &s) { deleteContent(s, playlistId); };
        co_await m_db.write(std::move(job));
    };
    if (manageFts)
        co_await m_fts.withTriggersDisabled(deletion);
    else
        co_await deletion();
    // Reached only when the deletion did not throw. Keys kept past it would make the next load
    // take the deleted titles for stored ones and skip them.
    m_knownKeys.forget(playlistId);
    m_fetchQueue.forget(playlistId);
}
