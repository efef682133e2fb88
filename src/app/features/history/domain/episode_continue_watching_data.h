#pragma once

// One started, unfinished episode as continue watching lists it, with its season and series.
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <optional>

struct EpisodeContinueWatchingData {
    qint64 episodeId = 0;
    qint64 seriesId = 0;
    QString seriesName;
    std::optional<QString> seriesCover;
    std::optional<QString> seriesPosterPath;
    std::optional<qint64> seriesTmdbId;
    qint64 seasonNumber = 0;
    qint64 episodeNumber = 0;
    std::optional<QString> episodeCover;
    QString streamUrl;
    qint64 position = 0;
    std::optional<qint64> duration;
    QDateTime lastPlayedAt;

    // The share played, 0 without a known duration.
    double progress() const
    {
        if (!duration || *duration <= 0)
            return 0.0;
        return std::clamp(double(position) / double(*duration), 0.0, 1.0);
    }
};
