#pragma once

// The look-ups of one local series that the series pages make: the row (also followed live), its
// seasons and episodes, its first episode and the episode to resume.
#include "core/database/app_database.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"
#include "core/database/watched_query.h"

#include <memory>
#include <optional>
#include <vector>

class SeriesLookups {
public:
    explicit SeriesLookups(AppDatabase &db) : m_db(db) {}

    QCoro::Task<std::optional<SeriesData>> getSeriesById(qint64 id);
    // The row now and after every change of `series`; empty while the row does not exist.
    std::unique_ptr<WatchedQuery<std::optional<SeriesData>>> watchSeries(qint64 id, QObject *parent = nullptr);
    // In table order.
    QCoro::Task<std::vector<SeasonsData>> getSeasonsForSeries(qint64 seriesId);
    QCoro::Task<std::vector<EpisodesData>> getEpisodesForSeason(qint64 seasonId);
    QCoro::Task<qint64> getEpisodeCountForSeries(qint64 seriesId);

    // Season 0 (specials) is left out of both.
    // The first episode of the lowest season; none when that season has no episodes.
    QCoro::Task<std::optional<EpisodesData>> getFirstEpisode(qint64 seriesId);
    // The episode in progress played last, else the first unwatched one after the episode watched last;
    // none when the profile has watched nothing of the series.
    QCoro::Task<std::optional<EpisodesData>> getResumeEpisode(qint64 seriesId, qint64 profileId);

private:
    AppDatabase &m_db;
};
