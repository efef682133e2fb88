#pragma once

// The identities a download is stored and found under. Candidate lists put the strongest identity
// first and the "url:" form last; the store prefers the row of the earliest candidate.
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/series_table.h"

#include <QString>
#include <QStringList>

#include <optional>

class CanonicalId {
public:
    CanonicalId() = delete;

    static QString forMovie(const std::optional<QString> &tmdbId, const std::optional<QString> &sourceItemId,
                            const QString &streamUrl);
    static QStringList candidatesForMovie(const std::optional<QString> &tmdbId,
                                          const std::optional<QString> &sourceItemId, const QString &streamUrl);

    struct Episode {
        qint64 seasonNumber = 0;
        qint64 episodeNumber = 0;
        std::optional<QString> episodeTmdbId;
        std::optional<QString> seriesTmdbId;
        std::optional<QString> seriesXtreamId;
        QString streamUrl;
    };
    static QString forEpisode(const Episode &episode);
    static QStringList candidatesForEpisode(const Episode &episode);
    static Episode episodeOf(const EpisodesData &episode, qint64 seasonNumber, const std::optional<SeriesData> &series);
    static QString forEpisodeRow(const EpisodesData &episode, qint64 seasonNumber, const std::optional<SeriesData> &series)
    {
        return forEpisode(episodeOf(episode, seasonNumber, series));
    }

    static QString forSeries(const QString &seriesTitle, const std::optional<QString> &seriesTmdbId = std::nullopt,
                             const std::optional<QString> &seriesXtreamId = std::nullopt);
    // The key that groups the episodes of one series, also for ids stored with an episode suffix.
    static std::optional<QString> normalizeSeriesCanonicalId(const std::optional<QString> &storedId,
                                                             const std::optional<QString> &seriesTitle);
};

// The movie is a server-catalogue one and the chosen version has no catalogue stream identity.
class NonOpaqueCatalogV2MovieVersion : public std::exception {
public:
    const char *what() const noexcept override { return "NonOpaqueCatalogV2MovieVersion()"; }
};

class MovieDownloadIdentity {
public:
    MovieDownloadIdentity() = delete;

    // The URL that identifies the download of the movie or of its chosen version.
    static QString resolve(const QString &movieUrl, const std::optional<QString> &versionUrl);
};
