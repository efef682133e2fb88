/*
 * Puts together the SQL clauses of the home rails, runs them in database read jobs and turns movie
 * rows into card channels. The public methods mostly choose an order, a limit and the sources, and
 * leave the work to `movies` or `series`; the popular rails ask the TMDB popularity first where
 * they have it. The clause helpers append text and bound values side by side, so the placeholders
 * and `params` must stay in the same order.
 */
#include "features/home/data/home_local_rails.h"

#include "core/database/app_database.h"
#include "core/database/db_session.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/tmdb/data/tmdb_popularity.h"
#include "features/tmdb/data/tmdb_switch.h"
#include "shared/utils/described_version.h"
#include "shared/utils/image_address_rules.h"

namespace {

// `rating IS NULL` is 0 for a rated row and 1 for an unrated one, so unrated titles come last:
// 8.1, none, 6.0 is listed as 8.1, 6.0, none. The id settles ties, which keeps the cut made by
// LIMIT stable.
const QString kByRating = QStringLiteral(" ORDER BY rating IS NULL, rating DESC, id");
const QString kByName = QStringLiteral(" ORDER BY name ASC, id ASC");
const QString kNewestFirst = QStringLiteral(" ORDER BY added_at DESC, id DESC");
// `%1` takes the same table prefix as the rest of the scope; the placeholder is a further binding
// of the profile id.
const QString kM3uSourcesOnly = QStringLiteral(" AND %1playlist_id IN (SELECT id FROM playlists WHERE profile_id = ? AND type = 'M3U')");

// The rows of the profile a rail lists (those of `alias`, "" or "d."): outside the hidden groups, of the
// M3U sources alone when asked.
QString railScope(qint64 profileId, const QString &alias, const QString &groupColumn, const QSet<QString> &hiddenGroups, bool m3uOnly,
                  SqlParams &params)
{
    // The profile id must be bound before `andNotIn` is handed `params`, since its placeholder
    // stands first in the text. The M3U condition comes last in both, so the profile id is bound a
    // second time after the group values.
    params.emplace_back(profileId);
    QString scope = QStringLiteral(" AND %1profile_id = ?").arg(alias) + CatalogSql::andNotIn(alias + groupColumn, hiddenGroups, params);
    if (m3uOnly) {
        scope += kM3uSourcesOnly.arg(alias);
        params.emplace_back(profileId);
    }
    return scope;
}

// Each title once, as the version the grids describe.
QString railClause(const QString &table, const QString &groupColumn, qint64 profileId, const QSet<QString> &hiddenGroups, bool m3uOnly,
                   SqlParams &params)
{
    // `WHERE 1` is true for every row and lets each condition after it begin with AND.
    QString clause = QStringLiteral("WHERE 1") + railScope(profileId, QString(), groupColumn, hiddenGroups, m3uOnly, params);
    // The same scope is built again for the alias `d.`, so the versions of a title are held to the
    // same profile, groups and sources as the listed rows. This call must follow the one above,
    // because its values are bound after those of the outer scope.
    const QString versions = railScope(profileId, QStringLiteral("d."), groupColumn, hiddenGroups, m3uOnly, params);
    return clause + QStringLiteral(" AND ") + DescribedVersion::describedRowSql(table, table, QStringLiteral("tmdb_id"), versions);
}

} // namespace

Channel homeMovieChannel(const Movie &movie)
{
    Channel channel;
    channel.id = movie.id;
    channel.playlistId = movie.playlistId;
    channel.name = movie.name;
    channel.streamUrl = movie.streamUrl;
    channel.group = movie.group;
    channel.logo = resolvePosterImage(movie.posterPath, movie.logo, movie.backdropPath).value_or(QString());
    channel.tmdbId = movie.tmdbId.value_or(QString());
    channel.duration = movie.duration;
    channel.rating = movie.rating;
    channel.createdAt = movie.addedAt;
    channel.itemType = QStringLiteral("MOVIE");
    return channel;
}

Channel homeSeriesChannel(const SeriesData &series)
{
    constexpr qint64 kSeriesDuration = -2;
    Channel channel;
    channel.id = series.id;
    channel.playlistId = series.playlistId;
    channel.name = series.name;
    channel.tmdbId = series.tmdbId.value_or(QString());
    channel.group = series.groupTitle;
    channel.streamUrl = QStringLiteral("");
    channel.logo = resolvePosterImage(series.posterPath, series.logo, series.backdropPath).value_or(QString());
    channel.duration = kSeriesDuration;
    channel.rating = series.rating;
    channel.createdAt = series.addedAt;
    channel.itemType = QStringLiteral("SERIES");
    return channel;
}

HomeLocalRails::HomeLocalRails(AppDatabase &db, TmdbPopularity *popularity)
    : m_db(db)
    , m_popularity(popularity)
{
}

QCoro::Task<std::optional<Channel>> HomeLocalRails::newestMovie(qint64 profileId, QSet<QString> hiddenGroups)
{
    const QList<Channel> newest = co_await movies(profileId, std::move(hiddenGroups), kNewestFirst, 1);
    co_return newest.isEmpty() ? std::nullopt : std::optional(newest.front());
}

QCoro::Task<std::optional<Channel>> HomeLocalRails::mostPopularMovie(qint64 profileId, QSet<QString> hiddenGroups)
{
    // Unlike `popularMovies`, this has no fallback to the best rated film; the featured title has
    // its own next choice, the newest movie.
    if (!m_popularity)
        co_return std::nullopt;
    const QList<Movie> popular = co_await m_popularity->getLocalMoviesSortedByTmdbPopularity(std::move(hiddenGroups), 1, profileId);
    co_return popular.isEmpty() ? std::nullopt : std::optional(homeMovieChannel(popular.front()));
}

QCoro::Task<std::optional<SeriesData>> HomeLocalRails::newestSeries(qint64 profileId, QSet<QString> hiddenGroups)
{
    const QList<SeriesData> newest = co_await series(profileId, std::move(hiddenGroups), kNewestFirst, 1);
    co_return newest.isEmpty() ? std::nullopt : std::optional(newest.front());
}

QCoro::Task<QList<Channel>> HomeLocalRails::popularMovies(qint64 profileId, QSet<QString> hiddenGroups)
{
    QList<Channel> channels;
    // The groups are copied into this call because the fallback below may still need them.
    if (m_popularity) {
        for (const Movie &movie : co_await m_popularity->getLocalMoviesSortedByTmdbPopularity(hiddenGroups, kPopularLimit, profileId))
            channels.append(homeMovieChannel(movie));
    }
    // The fallback replaces an empty list and never tops up a short one: three films from the
    // popularity give a rail of three, not of kPopularLimit.
    if (channels.isEmpty())
        channels = co_await movies(profileId, std::move(hiddenGroups), kByRating, kPopularLimit);
    co_return channels;
}

QCoro::Task<QList<SeriesData>> HomeLocalRails::popularSeries(qint64 profileId, QSet<QString> hiddenGroups)
{
    // The popularity call takes no limit here, while the fallback by name stops at kPopularLimit.
    QList<SeriesData> popular;
    if (m_popularity)
        popular = co_await m_popularity->getLocalSeriesSortedByTmdbPopularity(hiddenGroups, profileId);
    // With TMDB off there is no popularity to stand in for: the rail stays empty.
    if (popular.isEmpty() && tmdbEnabled())
        popular = co_await series(profileId, std::move(hiddenGroups), kByName, kPopularLimit);
    co_return popular;
}

QCoro::Task<QList<Channel>> HomeLocalRails::recentlyAddedMovies(qint64 profileId, QSet<QString> hiddenGroups)
{
    // This is no coroutine itself: it returns the task of `movies`, which is safe to outlive this
    // call because the profile id, groups and order are taken by value and live in that
    // coroutine's own frame.
    return movies(profileId, std::move(hiddenGroups), kNewestFirst, kRecentMoviesLimit);
}

QCoro::Task<QList<SeriesData>> HomeLocalRails::recentlyAddedSeries(qint64 profileId, QSet<QString> hiddenGroups)
{
    return series(profileId, std::move(hiddenGroups), kNewestFirst, kRecentSeriesLimit);
}

QCoro::Task<QList<Channel>> HomeLocalRails::recentMovies(qint64 profileId, QSet<QString> hiddenGroups)
{
    return movies(profileId, std::move(hiddenGroups), kNewestFirst, kRecentListLimit);
}

QCoro::Task<QList<Channel>> HomeLocalRails::m3uPopularMovies(qint64 profileId, QSet<QString> hiddenGroups)
{
    return movies(profileId, std::move(hiddenGroups), kByRating, kPopularLimit, Sources::m3uOnly);
}

QCoro::Task<QList<SeriesData>> HomeLocalRails::m3uPopularSeries(qint64 profileId, QSet<QString> hiddenGroups)
{
    // Ordered by rating, where `popularSeries` falls back to the name; neither the popularity nor
    // the TMDB switch is consulted.
    return series(profileId, std::move(hiddenGroups), kByRating, kPopularLimit, Sources::m3uOnly);
}

QCoro::Task<QList<Channel>> HomeLocalRails::m3uRecentlyAddedMovies(qint64 profileId, QSet<QString> hiddenGroups)
{
    return movies(profileId, std::move(hiddenGroups), kNewestFirst, kRecentMoviesLimit, Sources::m3uOnly);
}

QCoro::Task<QList<SeriesData>> HomeLocalRails::m3uRecentlyAddedSeries(qint64 profileId, QSet<QString> hiddenGroups)
{
    return series(profileId, std::move(hiddenGroups), kNewestFirst, kRecentSeriesLimit, Sources::m3uOnly);
}

QCoro::Task<QList<Channel>> HomeLocalRails::movies(qint64 profileId, QSet<QString> hiddenGroups, QString order, int limit, Sources sources)
{
    // The job holds copies of its inputs and does not capture `this`, so it depends on neither the
    // rails object nor the parameters when it runs.
    auto job = [profileId, hiddenGroups, order, limit, sources](DbSession &s) {
        SqlParams params;
        // The column name is quoted because GROUP is an SQL keyword.
        QString clause = railClause(QStringLiteral("movies"), QStringLiteral("\"group\""), profileId, hiddenGroups, sources == Sources::m3uOnly, params);
        // The order and limit go into the text unbound: the order is one of the constants above
        // and the limit an int. They hold no placeholders, so `params` is complete by now. `arg`
        // is applied to the LIMIT piece alone and leaves the rest of the clause untouched.
        clause += order + QStringLiteral(" LIMIT %1").arg(limit);
        QList<Channel> channels;
        for (const Movie &movie : s.select<MoviesTable>(clause, params))
            channels.append(homeMovieChannel(movie));
        return channels;
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<QList<SeriesData>> HomeLocalRails::series(qint64 profileId, QSet<QString> hiddenGroups, QString order, int limit, Sources sources)
{
    auto job = [profileId, hiddenGroups, order, limit, sources](DbSession &s) {
        SqlParams params;
        // Differs from the movies query in its table and group column; here the rows stay
        // SeriesData and are not turned into channels.
        QString clause = railClause(QStringLiteral("series"), QStringLiteral("group_title"), profileId, hiddenGroups, sources == Sources::m3uOnly, params);
        clause += order + QStringLiteral(" LIMIT %1").arg(limit);
        const std::vector<SeriesData> rows = s.select<SeriesTable>(clause, params);
        return QList<SeriesData>(rows.begin(), rows.end());
    };
    co_return co_await m_db.read(std::move(job));
}
