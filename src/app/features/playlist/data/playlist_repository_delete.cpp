// Deleting a source, and forgetting what was loaded of one content type.
#include "features/playlist/data/playlist_repository.h"

#include "core/concurrency/background_task.h"
#include "core/services/diagnostics_service.h"
#include "features/playlist/data/playlist_rows_revision.h"

namespace {
const QString kCategory = QStringLiteral("PlaylistRepository");
} // namespace

// Does nothing for a source with no row or when there is no guide object. A failure is caught and
// logged here, so deletePlaylist goes on to remove the source even if its guide sources could not
// be released.
QCoro::Task<> PlaylistRepository::releaseGuideSources(std::optional<PlaylistRecord> row)
{
    if (!row || !m_guide)
        co_return;
    try {
        co_await m_guide->releaseAutoManagedSourcesForPlaylist(*row, true);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[WARN] Failed to release the EPG sources of playlist %1: %2")
                                             .arg(row->id)
                                             .arg(redactedErrorText(std::current_exception())));
    }
}

// The row is read first because removeLocally deletes it, while the guide release, the server call
// and the flush still need its fields. With no row the local removal runs all the same, and the
// steps that need a row are skipped.
QCoro::Task<> PlaylistRepository::deletePlaylist(qint64 playlistId)
{
    const std::optional<PlaylistRecord> row = co_await m_rows.playlistRow(playlistId);
    co_await releaseGuideSources(row);
    co_await removeLocally(playlistId);
    // A backend id made only of spaces trims to empty and counts as none, so no server call is
    // made for it.
    if (row && row->backendId && !row->backendId->trimmed().isEmpty())
        co_await m_backendSync.deleteServerCopy(row->backendId->trimmed());
    // Handed to the background runner, so the caller does not wait for the flush and a failure is
    // only logged.
    if (row)
        m_background.run(m_backendSync.flushReplacementsOf(playlistId, row->profileId), kCategory,
                        [](const QString &failure) { return QStringLiteral("[PlaylistRepo] Replacement flush failed: ") + failure; });
}

// Runs the local half of deletePlaylist alone: no guide release, no call to the server and no
// flush.
QCoro::Task<> PlaylistRepository::removeServerDeletedPlaylist(qint64 playlistId)
{
    co_await removeLocally(playlistId);
}

QCoro::Task<> PlaylistRepository::removeLocally(qint64 playlistId)
{
    auto removal = [this, playlistId]() -> QCoro::Task<> {
        // Content and row go in one write job, content first, so the id still has its row while
        // the content is being deleted.
        auto job = [playlistId](DbSession &s) {
            PlaylistContentCleaner::deleteContent(s, playlistId);
            s.execute(QStringLiteral("DELETE FROM playlists WHERE id = ?"), {playlistId});
        };
        co_await m_db.write(std::move(job));
    };
    // removal is a coroutine lambda whose captures live in the lambda object, so that object has
    // to stay alive until this await ends. Each call builds a fresh job, which lets it be called
    // more than once.
    co_await m_db.repairingFtsIndexes(QStringLiteral("deletePlaylist"), removal);
    // The cached row is dropped only after the delete has been written; dropped earlier, a read in
    // between could cache the old row again.
    m_rows.invalidate(playlistId);
    PlaylistRowsRevision::bump();
    forgetSourceState(playlistId);
}

void PlaylistRepository::forgetSourceState(qint64 playlistId)
{
    m_xtream->clearLoadedCategories(playlistId);
    PlaylistEpgUrlSync(m_preferences).forget(playlistId);
    m_xtream->resetCachesForPlaylist(playlistId);
    m_fetchQueue.forget(playlistId);
}

QCoro::Task<> PlaylistRepository::clearContentCacheForContentType(QString contentType, qint64 profileId)
{
    diagnostics().info(kCategory, QStringLiteral("[PlaylistRepository] Clearing cache for %1, profileId=%2").arg(contentType).arg(profileId));
    // Trimming and lower-casing make " Live_TV " match "live_tv". A type that matches none of the
    // names leaves target empty, and the loop below then clears nothing.
    const QString type = contentType.trimmed().toLower();
    std::optional<XtreamContentType> target;
    if (type == u"movie" || type == u"movies")
        target = XtreamContentType::movies;
    else if (type == u"series")
        target = XtreamContentType::series;
    else if (type == u"live" || type == u"live_tv" || type == u"livetv")
        target = XtreamContentType::live;
    for (const PlaylistRecord &row : co_await m_rows.profileRows(profileId)) {
        if (target)
            m_xtream->loaded().clear(row.id, *target);
    }
    diagnostics().info(kCategory, QStringLiteral("[PlaylistRepository] Cache cleared for ") + contentType);
}
