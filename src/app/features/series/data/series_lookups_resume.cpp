#include "features/series/data/series_lookups.h"

namespace {

// Progress is stored under the episode's address, that address prefixed "url:", or the episode's id.
const QString kProgressOfEpisode = QStringLiteral(
    "p.profile_id = ? AND p.item_type = 'EPISODE' AND (p.item_id = e.stream_url OR p.item_id = 'url:' || e.stream_url "
    "OR p.item_id = CAST(e.id AS TEXT))");

std::optional<EpisodesData> episodeById(DbSession &s, const std::optional<SqlRow> &idRow)
{
    if (!idRow)
        return std::nullopt;
    return s.selectOne<EpisodesTable>(QStringLiteral("WHERE id = ?"), {idRow->at(0).integer()});
}

} // namespace

QCoro::Task<std::optional<EpisodesData>> SeriesLookups::getFirstEpisode(qint64 seriesId)
{
    auto job = [seriesId](DbSession &s) -> std::optional<EpisodesData> {
        const std::optional<SeasonsData> season =
            s.selectOne<SeasonsTable>(QStringLiteral("WHERE series_id = ? AND season_number <> 0 ORDER BY season_number, id LIMIT 1"), {seriesId});
        if (!season)
            return std::nullopt;
        return s.selectOne<EpisodesTable>(QStringLiteral("WHERE season_id = ? ORDER BY episode_number, id LIMIT 1"), {season->id});
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<std::optional<EpisodesData>> SeriesLookups::getResumeEpisode(qint64 seriesId, qint64 profileId)
{
    auto job = [seriesId, profileId](DbSession &s) -> std::optional<EpisodesData> {
        const QString ofSeries = QStringLiteral(" FROM episodes e JOIN seasons se ON se.id = e.season_id WHERE e.series_id = ? "
                                                "AND e.profile_id = ? AND se.season_number <> 0");
        const std::optional<SqlRow> inProgress = s.queryOne(
            QStringLiteral("SELECT e.id") + ofSeries + QStringLiteral(" AND EXISTS (SELECT 1 FROM playback_progress p WHERE ") + kProgressOfEpisode
                + QStringLiteral(" AND p.is_watched = 0) ORDER BY (SELECT MAX(p.last_played_at) FROM playback_progress p WHERE ")
                + kProgressOfEpisode + QStringLiteral(" AND p.is_watched = 0) DESC LIMIT 1"),
            {seriesId, profileId, profileId, profileId});
        if (inProgress)
            return episodeById(s, inProgress);

        const std::optional<SqlRow> lastWatched = s.queryOne(
            QStringLiteral("SELECT se.season_number, e.episode_number FROM episodes e JOIN seasons se ON se.id = e.season_id "
                           "JOIN playback_progress p ON ")
                + kProgressOfEpisode
                + QStringLiteral(" WHERE e.series_id = ? AND e.profile_id = ? AND se.profile_id = ? AND se.season_number <> 0 "
                                 "AND p.is_watched = 1 ORDER BY p.last_played_at DESC, e.id DESC LIMIT 1"),
            {profileId, seriesId, profileId, profileId});
        if (!lastWatched)
            return std::nullopt;
        const qint64 season = lastWatched->at(0).integer();
        const qint64 episode = lastWatched->at(1).integer();
        return episodeById(
            s, s.queryOne(QStringLiteral("SELECT e.id") + ofSeries
                              + QStringLiteral(" AND (se.season_number > ? OR (se.season_number = ? AND e.episode_number > ?)) "
                                               "AND NOT EXISTS (SELECT 1 FROM playback_progress p WHERE ")
                              + kProgressOfEpisode
                              + QStringLiteral(" AND p.is_watched = 1) ORDER BY se.season_number, e.episode_number, e.id LIMIT 1"),
                          {seriesId, profileId, season, season, episode, profileId}));
    };
    co_return co_await m_db.read(std::move(job));
}
