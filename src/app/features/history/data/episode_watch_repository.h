#pragma once

// How far each profile played each series episode and whether it counts as watched: one row per
// profile and episode, replaced at every save. Profile ids are local profile ids.
#include "core/database/tables/episode_watch_progress_table.h"
#include "features/history/domain/episode_continue_watching_data.h"

#include <QCoro/QCoroTask>

#include <QHash>
#include <QSet>

#include <memory>
#include <optional>
#include <vector>

class AppDatabase;
class Clock;
class EpisodeProgressSync;
class HistoryRepository;
class LastPlayedEpisodeWatch;

class EpisodeWatchRepository {
public:
    static constexpr double kWatchedPercent = 90.0;
    static constexpr qint64 kWatchedRemainingSeconds = 120;

    // Without `sync` the progress stays on this device; without `history` a watched mark leaves the
    // episode's history rows as they are.
    EpisodeWatchRepository(AppDatabase &db, const Clock &clock, EpisodeProgressSync *sync = nullptr,
                           HistoryRepository *history = nullptr);

    // Watched once more than 90 % is played or at most 120 s remain; never without a known duration.
    static bool isWatched(qint64 positionSeconds, std::optional<qint64> durationSeconds);

    // Without `syncToBackend` the row stays on this device until a later save or mark sends it: the
    // player sends one checkpoint a minute, not one every few seconds.
    QCoro::Task<> saveEpisodeProgress(qint64 profileId, qint64 episodeId, qint64 positionSeconds,
                                      std::optional<qint64> durationSeconds, bool syncToBackend = true);
    QCoro::Task<std::optional<EpisodeWatchProgressData>> getEpisodeProgress(qint64 episodeId, qint64 profileId);
    QCoro::Task<QHash<qint64, EpisodeWatchProgressData>> getSeasonProgress(qint64 profileId, qint64 seasonId);
    QCoro::Task<QSet<qint64>> getWatchedEpisodeIds(qint64 profileId, qint64 seriesId);
    QCoro::Task<qsizetype> getWatchedEpisodeCount(qint64 profileId, qint64 seriesId);
    // Every episode of the numbered seasons watched; never for a series without numbered seasons.
    QCoro::Task<bool> isSeriesFullyWatched(qint64 profileId, qint64 seriesId);
    QCoro::Task<> removeEpisodeProgress(qint64 episodeId, qint64 profileId);
    // Puts back those of `rows` (read before a removal) that are gone since; the backend keeps them, or
    // gets them again when their removal was already sent.
    QCoro::Task<> restoreRows(qint64 profileId, std::vector<EpisodeWatchProgressData> rows);
    // Watched: the row becomes watched at its full duration; not watched: the row goes. The episode's
    // history rows follow.
    QCoro::Task<> markEpisodeWatched(qint64 episodeId, bool isWatched, qint64 profileId);
    // The started, unwatched episodes of the series; watched ones stay.
    QCoro::Task<> removeSeriesProgress(qint64 profileId, qint64 seriesId);
    // Newest first; a limit below 1 means all. Episodes without their season or series are left out.
    QCoro::Task<std::vector<EpisodeContinueWatchingData>> getContinueWatchingEpisodes(qint64 profileId,
                                                                                      std::optional<int> limit = std::nullopt);
    // The catalogue episode ids of a server-catalogue season that the profile watched.
    QCoro::Task<QSet<QString>> getWatchedCatalogEpisodeIds(QString catalogSeriesItemId, qint64 profileId, qint64 seasonNumber);
    std::unique_ptr<LastPlayedEpisodeWatch> watchLastPlayedCatalogProviderEpisodeId(QString catalogSeriesItemId, qint64 profileId);
    // Whether the episode is the last one of the series' last numbered season (specials never are); for a
    // series of the server catalogue, the last one its episode list showed in this run.
    QCoro::Task<bool> isLastEpisodeOfSeries(qint64 episodeId, qint64 seriesId);
    // Every started, unwatched episode of the series becomes watched where it stands.
    QCoro::Task<> markAllSeriesEpisodesAsWatched(qint64 profileId, qint64 seriesId);

    // True when local rows changed; never fails.
    QCoro::Task<bool> syncEpisodeWatchProgress(QString profileId);

private:
    QCoro::Task<> markEpisodeProgressWatched(qint64 episodeId, qint64 profileId);
    void noteWrite(qint64 profileId, const QList<qint64> &episodeIds);

    AppDatabase &m_db;
    const Clock &m_clock;
    EpisodeProgressSync *m_sync;
    HistoryRepository *m_history;
};
