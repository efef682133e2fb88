#include "features/history/data/episode_watch_repository.h"

#include "core/database/app_database.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/clock.h"
#include "features/history/data/sync/episode_progress_sync.h"

namespace {

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("EpisodeWatchRepo"), message);
}

const QString kRowKey = QStringLiteral("profile_id = ? AND episode_id = ?");

} // namespace

EpisodeWatchRepository::EpisodeWatchRepository(AppDatabase &db, const Clock &clock, EpisodeProgressSync *sync)
    : m_db(db)
    , m_clock(clock)
    , m_sync(sync)
{
}

bool EpisodeWatchRepository::isWatched(qint64 positionSeconds, std::optional<qint64> durationSeconds)
{
    if (!durationSeconds || *durationSeconds < 1)
        return false;
    return double(positionSeconds) / double(*durationSeconds) * 100.0 > kWatchedPercent ||
           *durationSeconds - positionSeconds <= kWatchedRemainingSeconds;
}

QCoro::Task<> EpisodeWatchRepository::saveEpisodeProgress(qint64 profileId, qint64 episodeId, qint64 positionSeconds,
                                                          std::optional<qint64> durationSeconds)
{
    const QDateTime now = m_clock.now();
    const bool watched = isWatched(positionSeconds, durationSeconds);
    auto job = [=](DbSession &session) {
        session.remove<EpisodeWatchProgressTable>(kRowKey, {profileId, episodeId});
        EpisodeWatchProgressCompanion row = EpisodeWatchProgressCompanion::insert(profileId, episodeId, positionSeconds);
        row.duration = durationSeconds;
        row.isWatched = watched;
        row.lastPlayedAt = now;
        row.watchedAt = watched ? std::optional<QDateTime>(now) : std::nullopt;
        session.insert(row);
    };
    co_await m_db.write(std::move(job));
    developerLog(QStringLiteral("Episode progress saved: episodeId=%1, position=%2, watched=%3")
                     .arg(episodeId)
                     .arg(positionSeconds)
                     .arg(watched ? QStringLiteral("true") : QStringLiteral("false")));
    if (m_sync)
        co_await m_sync->queuePush(profileId, episodeId);
}

QCoro::Task<std::optional<EpisodeWatchProgressData>> EpisodeWatchRepository::getEpisodeProgress(qint64 episodeId,
                                                                                                qint64 profileId)
{
    auto read = [=](DbSession &session) {
        return session.selectOne<EpisodeWatchProgressTable>(QStringLiteral("WHERE ") + kRowKey, {profileId, episodeId});
    };
    co_return co_await m_db.read(std::move(read));
}

QCoro::Task<QHash<qint64, EpisodeWatchProgressData>> EpisodeWatchRepository::getSeasonProgress(qint64 profileId,
                                                                                               qint64 seasonId)
{
    auto read = [=](DbSession &session) {
        QHash<qint64, EpisodeWatchProgressData> progress;
        for (EpisodeWatchProgressData &row : session.select<EpisodeWatchProgressTable>(
                 QStringLiteral("WHERE profile_id = ? AND episode_id IN (SELECT id FROM episodes WHERE season_id = ?)"),
                 {profileId, seasonId}))
            progress.insert(row.episodeId, std::move(row));
        return progress;
    };
    co_return co_await m_db.read(std::move(read));
}

QCoro::Task<QSet<qint64>> EpisodeWatchRepository::getWatchedEpisodeIds(qint64 profileId, qint64 seriesId)
{
    auto read = [=](DbSession &session) {
        QSet<qint64> ids;
        for (const SqlRow &row : session.query(QStringLiteral("SELECT ewp.episode_id FROM episode_watch_progress ewp "
                                                              "INNER JOIN episodes e ON e.id = ewp.episode_id "
                                                              "WHERE ewp.profile_id = ? AND ewp.is_watched = 1 AND e.series_id = ?"),
                                               {profileId, seriesId}))
            ids.insert(row.at(0).integer());
        return ids;
    };
    co_return co_await m_db.read(std::move(read));
}

QCoro::Task<> EpisodeWatchRepository::removeEpisodeProgress(qint64 episodeId, qint64 profileId)
{
    if (m_sync)
        co_await m_sync->queueRemoval(profileId, episodeId);
    auto job = [=](DbSession &session) { session.remove<EpisodeWatchProgressTable>(kRowKey, {profileId, episodeId}); };
    co_await m_db.write(std::move(job));
}

QCoro::Task<bool> EpisodeWatchRepository::isLastEpisodeOfSeries(qint64 episodeId, qint64 seriesId)
{
    auto read = [=](DbSession &session) {
        const std::optional<SqlRow> episode = session.queryOne(
            QStringLiteral("SELECT s.season_number, e.episode_number, e.season_id, ser.catalog_v2_item_id FROM episodes e "
                           "INNER JOIN seasons s ON s.id = e.season_id INNER JOIN series ser ON ser.id = e.series_id "
                           "WHERE e.id = ? AND e.series_id = ?"),
            {episodeId, seriesId});
        if (!episode || episode->at(0).isNull() || episode->at(0).integer() <= 0)
            return false;
        // The server catalogue lists the episodes of its series; without its store no last episode is known.
        if (!episode->at(3).toText().trimmed().isEmpty())
            return false;
        const SqlValue lastSeason = session.scalar(
            QStringLiteral("SELECT MAX(season_number) FROM seasons WHERE series_id = ? AND season_number >= 1"), {seriesId});
        if (lastSeason.isNull() || lastSeason.integer() != episode->at(0).integer())
            return false;
        const SqlValue lastEpisode = session.scalar(
            QStringLiteral("SELECT MAX(episode_number) FROM episodes WHERE series_id = ? AND season_id = ?"),
            {seriesId, episode->at(2)});
        return !lastEpisode.isNull() && lastEpisode == episode->at(1);
    };
    co_return co_await m_db.read(std::move(read));
}

QCoro::Task<> EpisodeWatchRepository::markAllSeriesEpisodesAsWatched(qint64 profileId, qint64 seriesId)
{
    const QDateTime now = m_clock.now();
    auto job = [=](DbSession &session) {
        const std::vector<EpisodeWatchProgressData> rows = session.select<EpisodeWatchProgressTable>(
            QStringLiteral("WHERE profile_id = ? AND is_watched = 0 AND episode_id IN (SELECT id FROM episodes WHERE series_id = ?)"),
            {profileId, seriesId});
        for (EpisodeWatchProgressData row : rows) {
            row.isWatched = true;
            row.lastPlayedAt = now;
            row.watchedAt = now;
            session.insert(row, OnConflict::replace);
        }
        QList<qint64> episodes;
        for (const EpisodeWatchProgressData &row : rows)
            episodes.append(row.episodeId);
        return episodes;
    };
    const QList<qint64> episodes = co_await m_db.write(std::move(job));
    const qsizetype marked = episodes.size();
    if (m_sync)
        for (const qint64 episode : episodes)
            co_await m_sync->queuePush(profileId, episode);
    if (marked > 0)
        developerLog(QStringLiteral("[EpisodeWatchRepo] Marked %1 in-progress episodes as watched for seriesId=%2")
                         .arg(marked)
                         .arg(seriesId));
}

QCoro::Task<bool> EpisodeWatchRepository::syncEpisodeWatchProgress(QString profileId)
{
    if (!m_sync)
        co_return false;
    co_return co_await m_sync->sync(std::move(profileId));
}
