/*
 * Runs up to four look-ups inside one read job, from the most exact key to the loosest, and ends
 * with the first id found; when none matches, the result is empty.
 */
#include "features/home/data/episode_series_lookup.h"

#include "core/database/app_database.h"

QCoro::Task<std::optional<qint64>> findSeriesOfEpisode(AppDatabase &db, Channel episode, qint64 profileId)
{
    auto read = [episode, profileId](DbSession &session) -> std::optional<qint64> {
        // A value that is no integer, such as a NULL series_id, counts as not found, so the next
        // look-up still gets its turn.
        const auto first = [&](const QString &sql, const SqlParams &params) -> std::optional<qint64> {
            const SqlValue value = session.scalar(sql, params);
            return value.isInteger() ? std::optional<qint64>(value.integer()) : std::nullopt;
        };
        std::optional<qint64> found;
        // The id is checked against the profile's own series: a stale one, or one of another
        // profile, falls through to the address.
        if (episode.seriesId.value_or(0) > 0)
            found = first(QStringLiteral("SELECT id FROM series WHERE id = ? AND profile_id = ?"), {*episode.seriesId, profileId});
        // Trimming only tests for blankness here; the address is compared as it stands. Where
        // several rows match, the lowest row id wins.
        if (!found && !episode.streamUrl.trimmed().isEmpty())
            found = first(QStringLiteral("SELECT series_id FROM episodes WHERE stream_url = ? AND profile_id = ? ORDER BY id LIMIT 1"),
                          {episode.streamUrl, profileId});
        if (!found && !episode.tmdbId.trimmed().isEmpty())
            found = first(QStringLiteral("SELECT id FROM series WHERE tmdb_id = ? AND profile_id = ? ORDER BY id LIMIT 1"),
                          {episode.tmdbId.trimmed(), profileId});
        if (!found && !episode.name.trimmed().isEmpty())
            found = first(QStringLiteral("SELECT id FROM series WHERE name = ? AND profile_id = ? ORDER BY id LIMIT 1"),
                          {episode.name.trimmed(), profileId});
        return found;
    };
    co_return co_await db.read(std::move(read));
}
