#pragma once

// How far each profile played each series episode and whether it counts as watched: one row per
// profile and episode, replaced at every save. Profile ids are local profile ids.
#include "core/database/tables/episode_watch_progress_table.h"

#include <QCoro/QCoroTask>

#include <QHash>
#include <QSet>

#include <optional>

class AppDatabase;
class Clock;
class EpisodeProgressSync;

class EpisodeWatchRepository {
public:
    static constexpr double kWatchedPercent = 90.0;
    static constexpr qint64 kWatchedRemainingSeconds = 120;

    // Without `sync` the progress stays on this device.
    EpisodeWatchRepository(AppDatabase &db, const Clock &clock, EpisodeProgressSync *sync = nullptr);

    // Watched once more than 90 % is played or at most 120 s remain; never without a known duration.
    static bool isWatched(qint64 positionSeconds, std::optional<qint64> durationSeconds);

    QCoro::Task<> saveEpisodeProgress(qint64 profileId, qint64 episodeId, qint64 positionSeconds,
                                      std::optional<qint64> durationSeconds);
    QCoro::Task<std::optional<EpisodeWatchProgressData>> getEpisodeProgress(qint64 episodeId, qint64 profileId);
    QCoro::Task<QHash<qint64, EpisodeWatchProgressData>> getSeasonProgress(qint64 profileId, qint64 seasonId);
    QCoro::Task<QSet<qint64>> getWatchedEpisodeIds(qint64 profileId, qint64 seriesId);
    QCoro::Task<> removeEpisodeProgress(qint64 episodeId, qint64 profileId);
    // Whether the episode is the last one of the series' last numbered season (specials never are).
    QCoro::Task<bool> isLastEpisodeOfSeries(qint64 episodeId, qint64 seriesId);
    // Every started, unwatched episode of the series becomes watched where it stands.
    QCoro::Task<> markAllSeriesEpisodesAsWatched(qint64 profileId, qint64 seriesId);

    // True when local rows changed; never fails.
    QCoro::Task<bool> syncEpisodeWatchProgress(QString profileId);

private:
    AppDatabase &m_db;
    const Clock &m_clock;
    EpisodeProgressSync *m_sync;
};
