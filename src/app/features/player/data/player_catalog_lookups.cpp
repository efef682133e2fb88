/*
 * Answers each question with a single SELECT and copies the first row into a plain struct or
 * value; no row gives none. Optional columns pass through two small filters, so callers see none
 * instead of blank text or a value that is not an integer. The movie and channel lookups share one
 * query that differs only in its table. The series row is found by its id alone, while the other
 * lookups also match the profile.
 */
#include "features/player/data/player_catalog_lookups.h"

#include "core/database/app_database.h"

namespace {

// Null, empty and whitespace-only values all become none; other text is trimmed, so " 603 " gives
// "603".
std::optional<QString> nonBlank(const SqlValue &value)
{
    if (value.isNull())
        return std::nullopt;
    const QString text = value.toText().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Does not convert: a value held as the text "7" gives none, not 7.
std::optional<qint64> integerOrNone(const SqlValue &value)
{
    return value.isInteger() ? std::optional<qint64>(value.integer()) : std::nullopt;
}

// A table name cannot be bound as an SQL parameter, so it is put into the text itself. Both
// callers pass a fixed literal, and a new caller has to do the same.
QCoro::Task<std::optional<QString>> firstTmdbId(AppDatabase &db, QString table, qint64 channelId, QString streamUrl,
                                                qint64 profileId)
{
    // Blank ids are excluded in the query, not afterwards, because only one row is fetched. If the
    // row with this id has no TMDB id but another row with the same address has "603", the answer
    // is "603".
    const QString sql = QStringLiteral("SELECT tmdb_id FROM %1 WHERE profile_id = ? AND (id = ? OR stream_url = ?) "
                                       "AND tmdb_id IS NOT NULL AND TRIM(tmdb_id) <> '' LIMIT 1")
                            .arg(table);
    const SqlRows rows = co_await db.query(sql, {profileId, channelId, streamUrl});
    if (rows.empty())
        co_return std::nullopt;
    co_return nonBlank(rows.front().value(u"tmdb_id"));
}

} // namespace

QCoro::Task<std::optional<EpisodeNumbers>> PlayerCatalogLookups::episodeNumbers(qint64 episodeId, qint64 profileId)
{
    // The season is an inner join, so an episode without its season row gives none. The series is
    // a left join, so a missing series row still gives both numbers and only leaves the TMDB id
    // out.
    const SqlRows rows = co_await m_db.query(
        QStringLiteral("SELECT e.episode_number AS episode_number, s.season_number AS season_number, "
                       "sr.tmdb_id AS tmdb_id FROM episodes e JOIN seasons s ON s.id = e.season_id "
                       "LEFT JOIN series sr ON sr.id = s.series_id WHERE e.id = ? AND e.profile_id = ? LIMIT 1"),
        {episodeId, profileId});
    if (rows.empty())
        co_return std::nullopt;
    const SqlRow &row = rows.front();
    EpisodeNumbers numbers;
    // Reading through text accepts numbers stored either way: "03" gives 3. Text that is not a
    // whole number gives 0.
    numbers.episodeNumber = int(row.value(u"episode_number").toText().toInt());
    numbers.seasonNumber = int(row.value(u"season_number").toText().toInt());
    numbers.seriesTmdbId = nonBlank(row.value(u"tmdb_id"));
    co_return numbers;
}

QCoro::Task<std::optional<QString>> PlayerCatalogLookups::movieTmdbId(qint64 channelId, QString streamUrl,
                                                                      qint64 profileId)
{
    const QString table = QStringLiteral("movies");
    co_return co_await firstTmdbId(m_db, table, channelId, streamUrl, profileId);
}

QCoro::Task<std::optional<QString>> PlayerCatalogLookups::channelTmdbId(qint64 channelId, QString streamUrl,
                                                                        qint64 profileId)
{
    const QString table = QStringLiteral("channels");
    co_return co_await firstTmdbId(m_db, table, channelId, streamUrl, profileId);
}

QCoro::Task<std::optional<SeriesSummary>> PlayerCatalogLookups::series(qint64 seriesId)
{
    const SqlRows rows = co_await m_db.query(
        QStringLiteral("SELECT id, name, group_title, tmdb_id, tmdb_title, logo, playlist_id FROM series WHERE id = ?"),
        {seriesId});
    if (rows.empty())
        co_return std::nullopt;
    const SqlRow &row = rows.front();
    SeriesSummary summary;
    summary.id = row.value(u"id").integer();
    summary.name = row.value(u"name").toText();
    summary.groupTitle = row.value(u"group_title").toText();
    summary.tmdbId = nonBlank(row.value(u"tmdb_id"));
    summary.tmdbTitle = nonBlank(row.value(u"tmdb_title"));
    summary.logo = nonBlank(row.value(u"logo"));
    // A playlist that is null or not an integer becomes 0, the same as the field's default.
    summary.playlistId = integerOrNone(row.value(u"playlist_id")).value_or(0);
    co_return summary;
}

QCoro::Task<std::optional<EpisodeVariantRow>> PlayerCatalogLookups::sameEpisodeInSeries(qint64 episodeId,
                                                                                       qint64 seriesRowId,
                                                                                       qint64 profileId)
{
    // Starts from the playing episode, takes its season number, finds that season in the other
    // series row, then the same episode number within it. With season 2 episode 5 playing and
    // series row 14 asked for, it gives episode 5 of season 2 of series 14. Seasons are matched by
    // number because their row ids differ between series. The series id is bound first, as its
    // placeholder stands in the join, ahead of the WHERE clause. Asking for the episode's own
    // series can give back the playing episode itself.
    const SqlRows rows = co_await m_db.query(
        QStringLiteral("SELECT other.id AS id, other.episode_number AS episode_number, "
                       "other_season.season_number AS season_number, other.stream_url AS stream_url, "
                       "other.cover AS cover, other.duration AS duration "
                       "FROM episodes current JOIN seasons current_season ON current_season.id = current.season_id "
                       "JOIN seasons other_season ON other_season.series_id = ? "
                       "AND other_season.season_number = current_season.season_number "
                       "AND other_season.profile_id = current.profile_id "
                       "JOIN episodes other ON other.season_id = other_season.id "
                       "AND other.episode_number = current.episode_number AND other.profile_id = current.profile_id "
                       "WHERE current.id = ? AND current.profile_id = ? LIMIT 1"),
        {seriesRowId, episodeId, profileId});
    if (rows.empty())
        co_return std::nullopt;
    const SqlRow &row = rows.front();
    EpisodeVariantRow variant;
    variant.id = row.value(u"id").integer();
    variant.episodeNumber = int(row.value(u"episode_number").toText().toInt());
    variant.seasonNumber = int(row.value(u"season_number").toText().toInt());
    variant.streamUrl = row.value(u"stream_url").toText();
    variant.cover = nonBlank(row.value(u"cover"));
    // A duration not stored as an integer is left out, so an unknown length stays distinct from a
    // length of 0.
    variant.duration = integerOrNone(row.value(u"duration"));
    co_return variant;
}
