#pragma once

// The source rows of every profile as the repository reads them: single rows (kept in a cache that every
// writer of a row clears), a profile's sources, the Xtream sources, the content probes, the backend id of
// a profile and its hidden categories.
#include "core/database/app_database.h"
#include "core/database/tables/playlists_table.h"
#include "core/models/playlist.h"

#include <QHash>
#include <QSet>

struct PlaylistContentStats {
    qint64 channelCount = 0;
    qint64 movieCount = 0;
    qint64 seriesCount = 0;
    qint64 moviesTmdbCount = 0;
    qint64 seriesTmdbCount = 0;

    bool operator==(const PlaylistContentStats &) const = default;
};

class PlaylistRowStore {
public:
    explicit PlaylistRowStore(AppDatabase &db);

    static Playlist fromRecord(const PlaylistRecord &row);

    QCoro::Task<std::optional<Playlist>> getPlaylistById(qint64 playlistId);
    QCoro::Task<QList<Playlist>> getAllPlaylists(qint64 profileId);
    // Rows of type "XTREAM", of one profile or of all.
    QCoro::Task<std::vector<PlaylistRecord>> getXtreamPlaylists(std::optional<qint64> profileId);
    QCoro::Task<bool> hasXtreamPlaylists();
    QCoro::Task<std::optional<PlaylistRecord>> playlistRow(qint64 playlistId);
    QCoro::Task<std::vector<PlaylistRecord>> profileRows(qint64 profileId);

    QCoro::Task<bool> hasAnyChannels(qint64 playlistId);
    QCoro::Task<bool> hasAnyLiveChannels(qint64 playlistId);
    QCoro::Task<bool> hasAnyMovies(qint64 playlistId);
    QCoro::Task<bool> hasAnySeries(qint64 playlistId);
    QCoro::Task<bool> hasAnyContent(qint64 playlistId);
    QCoro::Task<PlaylistContentStats> contentStats(qint64 playlistId);

    // The trimmed backend id of a local profile; none when the profile or the id is missing.
    QCoro::Task<std::optional<QString>> backendProfileId(qint64 profileId);
    QCoro::Task<QSet<QString>> hiddenCategories(QString contentType, qint64 profileId);

    void invalidate(qint64 playlistId) { m_cache.remove(playlistId); }
    void clearCache() { m_cache.clear(); }

    // Counts on the database thread, for jobs that already run there.
    static PlaylistContentStats countContent(DbSession &session, qint64 playlistId);

private:
    QCoro::Task<bool> exists(QString sql, qint64 playlistId);

    AppDatabase &m_db;
    QHash<qint64, Playlist> m_cache;
};
