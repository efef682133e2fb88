/*
 * Reads playlist rows and the facts around them: content checks, counts, the backend id of a
 * profile and hidden categories. Queries run as jobs on the database, except countContent, which
 * works in a session the caller already has. Two forms of a source are given out: the raw record,
 * read fresh each time, and the Playlist made from it, which getPlaylistById serves from a cache
 * by id. Code that changes a row must call invalidate after its write, or the cached form stays
 * old.
 */
#include "features/playlist/data/playlist_row_store.h"

#include "core/database/tables/hidden_categories_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/services/perf_trace.h"
#include "domain/catalog/catalog_keys.h"

namespace {

QString textOf(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// A result that is not an integer, such as NULL, counts as 0.
qint64 countOf(DbSession &session, const QString &sql, qint64 playlistId)
{
    const SqlValue value = session.scalar(sql, {playlistId});
    return value.isInteger() ? value.integer() : 0;
}

// Counts in C++ because normalizeTmdbId decides what is valid: of three stored ids of which one
// cannot be normalized, the result is 2. The table name is put into the text since SQL cannot bind
// it, so only fixed names may be passed.
qint64 validTmdbIds(DbSession &session, const QString &table, qint64 playlistId)
{
    qint64 count = 0;
    for (const SqlRow &row : session.query(QStringLiteral("SELECT tmdb_id FROM %1 WHERE playlist_id = ? AND tmdb_id IS NOT NULL").arg(table),
                                           {playlistId})) {
        if (CatalogKeys::normalizeTmdbId(row.at(0).toText()))
            ++count;
    }
    return count;
}

} // namespace

PlaylistRowStore::PlaylistRowStore(AppDatabase &db)
    : m_db(db)
{
}

// Missing values become null strings and a missing lastSync an invalid QDateTime. Code that must
// tell NULL from empty text should use the record or test isNull.
Playlist PlaylistRowStore::fromRecord(const PlaylistRecord &row)
{
    Playlist playlist;
    playlist.id = row.id;
    playlist.profileId = row.profileId;
    playlist.name = row.name;
    playlist.url = row.url;
    playlist.type = row.type;
    playlist.backendId = textOf(row.backendId);
    playlist.username = textOf(row.username);
    playlist.password = textOf(row.password);
    playlist.epgUrl = textOf(row.epgUrl);
    playlist.userAgent = textOf(row.userAgent);
    playlist.lastSync = row.lastSync.value_or(QDateTime());
    playlist.createdAt = row.createdAt;
    playlist.loadError = textOf(row.loadError);
    playlist.neverLoaded = row.refreshPending;
    return playlist;
}

// Ids below 1 are answered without a read. A row that is not found is not cached, so a source
// added later under that id is seen on the next call.
QCoro::Task<std::optional<Playlist>> PlaylistRowStore::getPlaylistById(qint64 playlistId)
{
    if (playlistId < 1)
        co_return std::nullopt;
    if (const auto it = m_cache.constFind(playlistId); it != m_cache.cend())
        co_return *it;
    // Starts only after a cache miss, which is why cacheHit is false whenever the span ends
    // normally.
    PerfSpan span = PerfTrace::start(QStringLiteral("DETAIL.HELPER"), QStringLiteral("getPlaylistById"),
                                     {{QStringLiteral("playlistId"), playlistId}});
    std::optional<PlaylistRecord> row;
    try {
        row = co_await playlistRow(playlistId);
    } catch (...) {
        // Closes the span as failed before the exception goes on to the caller.
        span.fail(std::current_exception());
        throw;
    }
    std::optional<Playlist> playlist;
    if (row) {
        playlist = fromRecord(*row);
        m_cache.insert(playlistId, *playlist);
    }
    span.end({{QStringLiteral("found"), bool(row)}, {QStringLiteral("cacheHit"), false}});
    co_return playlist;
}

// Always reads the database and refreshes the cache entry of every row it returns, so later
// getPlaylistById calls for them need no query.
QCoro::Task<QList<Playlist>> PlaylistRowStore::getAllPlaylists(qint64 profileId)
{
    QList<Playlist> playlists;
    for (const PlaylistRecord &row : co_await profileRows(profileId)) {
        Playlist playlist = fromRecord(row);
        // The cache takes its copy first; the next line moves the object away.
        m_cache.insert(playlist.id, playlist);
        playlists.append(std::move(playlist));
    }
    co_return playlists;
}

// The query has no ORDER BY, so callers must not count on an order of the rows.
QCoro::Task<std::vector<PlaylistRecord>> PlaylistRowStore::profileRows(qint64 profileId)
{
    auto job = [profileId](DbSession &s) {
        return s.select<PlaylistsTable>(QStringLiteral("WHERE profile_id = ?"), {profileId});
    };
    co_return co_await m_db.read(std::move(job));
}

// Without a profile id the sources of all profiles are returned. The type must be stored exactly
// as XTREAM.
QCoro::Task<std::vector<PlaylistRecord>> PlaylistRowStore::getXtreamPlaylists(std::optional<qint64> profileId)
{
    auto job = [profileId](DbSession &s) {
        if (profileId)
            return s.select<PlaylistsTable>(QStringLiteral("WHERE type = 'XTREAM' AND profile_id = ?"), {*profileId});
        return s.select<PlaylistsTable>(QStringLiteral("WHERE type = 'XTREAM'"));
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<bool> PlaylistRowStore::hasXtreamPlaylists()
{
    auto job = [](DbSession &s) {
        return s.queryOne(QStringLiteral("SELECT id FROM playlists WHERE type = 'XTREAM' LIMIT 1")).has_value();
    };
    co_return co_await m_db.read(std::move(job));
}

// Goes past the cache on purpose of freshness: edits and refreshes compare against the row as
// stored, with NULL still apart from empty text.
QCoro::Task<std::optional<PlaylistRecord>> PlaylistRowStore::playlistRow(qint64 playlistId)
{
    auto job = [playlistId](DbSession &s) {
        return s.selectOne<PlaylistsTable>(QStringLiteral("WHERE id = ? LIMIT 1"), {playlistId});
    };
    co_return co_await m_db.read(std::move(job));
}

// The sql needs exactly one placeholder, for the playlist id. The text is taken by value and
// copied into the job, so it outlives the caller's string.
QCoro::Task<bool> PlaylistRowStore::exists(QString sql, qint64 playlistId)
{
    auto job = [sql, playlistId](DbSession &s) { return s.queryOne(sql, {playlistId}).has_value(); };
    co_return co_await m_db.read(std::move(job));
}

// Counts channels of any duration, unlike hasAnyLiveChannels, which asks for a duration of -1.
QCoro::Task<bool> PlaylistRowStore::hasAnyChannels(qint64 playlistId)
{
    co_return co_await exists(QStringLiteral("SELECT id FROM channels WHERE playlist_id = ? LIMIT 1"), playlistId);
}

QCoro::Task<bool> PlaylistRowStore::hasAnyLiveChannels(qint64 playlistId)
{
    co_return co_await exists(QStringLiteral("SELECT id FROM channels WHERE playlist_id = ? AND duration = -1 LIMIT 1"),
                              playlistId);
}

QCoro::Task<bool> PlaylistRowStore::hasAnyMovies(qint64 playlistId)
{
    co_return co_await exists(QStringLiteral("SELECT id FROM movies WHERE playlist_id = ? LIMIT 1"), playlistId);
}

QCoro::Task<bool> PlaylistRowStore::hasAnySeries(qint64 playlistId)
{
    co_return co_await exists(QStringLiteral("SELECT id FROM series WHERE playlist_id = ? LIMIT 1"), playlistId);
}

// Up to three separate reads; the first table with a row ends the search, so an M3U source with
// channels needs one.
QCoro::Task<bool> PlaylistRowStore::hasAnyContent(qint64 playlistId)
{
    co_return co_await hasAnyChannels(playlistId) || co_await hasAnyMovies(playlistId)
        || co_await hasAnySeries(playlistId);
}

// Takes an open session, so it can count inside a write and see the rows that write has just made.
// channelCount covers live channels only and can be 0 while hasAnyChannels is true.
PlaylistContentStats PlaylistRowStore::countContent(DbSession &session, qint64 playlistId)
{
    PlaylistContentStats stats;
    stats.channelCount =
        countOf(session, QStringLiteral("SELECT COUNT(id) FROM channels WHERE playlist_id = ? AND duration = -1"), playlistId);
    stats.movieCount = countOf(session, QStringLiteral("SELECT COUNT(id) FROM movies WHERE playlist_id = ?"), playlistId);
    stats.seriesCount = countOf(session, QStringLiteral("SELECT COUNT(id) FROM series WHERE playlist_id = ?"), playlistId);
    stats.moviesTmdbCount = validTmdbIds(session, QStringLiteral("movies"), playlistId);
    stats.seriesTmdbCount = validTmdbIds(session, QStringLiteral("series"), playlistId);
    return stats;
}

QCoro::Task<PlaylistContentStats> PlaylistRowStore::contentStats(qint64 playlistId)
{
    auto job = [playlistId](DbSession &s) { return countContent(s, playlistId); };
    co_return co_await m_db.read(std::move(job));
}

// A missing profile and a profile without a backend id both give no value, so the caller cannot
// tell them apart.
QCoro::Task<std::optional<QString>> PlaylistRowStore::backendProfileId(qint64 profileId)
{
    auto job = [profileId](DbSession &s) {
        return s.selectOne<ProfilesTable>(QStringLiteral("WHERE id = ? LIMIT 1"), {profileId});
    };
    const auto profile = co_await m_db.read(std::move(job));
    if (!profile || !profile->backendId)
        co_return std::nullopt;
    co_return CatalogKeys::trimmedOrNull(*profile->backendId);
}

QCoro::Task<QSet<QString>> PlaylistRowStore::hiddenCategories(QString contentType, qint64 profileId)
{
    // No profile means nothing is hidden, answered without a read.
    if (profileId < 1)
        co_return QSet<QString>();
    auto job = [contentType, profileId](DbSession &s) {
        // contentType is compared as given, so it must be spelled as it is stored; an unknown one
        // gives an empty set.
        return s.select<HiddenCategoriesTable>(QStringLiteral("WHERE profile_id = ? AND content_type = ?"),
                                               {profileId, contentType});
    };
    const auto rows = co_await m_db.read(std::move(job));
    QSet<QString> names;
    for (const auto &row : rows)
        names.insert(row.categoryName);
    co_return names;
}
