#pragma once

// The local movies, episodes, seasons and series that one continue-watching load needs, found for
// all its history rows at once: each key set is matched in batched queries of bounded size, so a
// history of any length opens.
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/playback_progress_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"

#include <QHash>
#include <QSet>

#include <vector>

class DbSession;

class ContinueWatchingCatalogIndex {
public:
    // Runs on the database thread. `hiddenMovieGroups`: the categories the Movies tab leaves out, whose
    // versions of a title describe it nowhere.
    static ContinueWatchingCatalogIndex build(DbSession &session, qint64 profileId, const std::vector<PlaybackProgressData> &movieRows,
                                              const std::vector<PlaybackProgressData> &episodeRows, const QSet<QString> &hiddenMovieGroups);
    // The series of episode progress rows that the index lacks.
    void addSeries(DbSession &session, qint64 profileId, const QList<qint64> &seriesIds);

    // The local movie a movie history row names, or none.
    std::optional<Movie> movieFor(const PlaybackProgressData &row) const;
    // Of the versions of the movie's title (its rows under one TMDB id) outside the hidden categories,
    // the one every screen describes (DescribedVersion); the movie itself for a title of one version.
    Movie describedVersionOf(const Movie &movie) const;
    std::optional<EpisodesData> episodeFor(const QString &historyItemId) const;
    std::optional<SeriesData> seriesById(qint64 id) const;
    std::optional<SeasonsData> seasonById(qint64 id) const;
    std::optional<QString> posterForStream(const QString &streamUrl) const;

private:
    void indexMovies(const std::vector<Movie> &movies);
    void indexDescribedVersions(DbSession &session, qint64 profileId, const QSet<QString> &hiddenGroups);
    void registerEpisodes(DbSession &session, qint64 profileId, const std::vector<EpisodesData> &episodes);

    QHash<QString, Movie> m_moviesByStreamUrl;
    QHash<qint64, Movie> m_moviesById;
    QHash<QString, Movie> m_moviesByTmdbId;
    QHash<QString, Movie> m_describedByTmdbId;
    QHash<QString, Movie> m_moviesBySourceItemId;
    QHash<QString, Movie> m_moviesByName;
    QHash<QString, QList<Movie>> m_catalogMirrorsByName;
    QHash<QString, EpisodesData> m_episodesByStreamUrl;
    QHash<QString, EpisodesData> m_episodesByStreamId;
    QHash<QString, EpisodesData> m_episodesByTmdbKey;
    QHash<QString, EpisodesData> m_episodesByXtreamKey;
    QHash<qint64, SeriesData> m_seriesById;
    QHash<qint64, SeasonsData> m_seasonsById;
    QHash<QString, QString> m_posterByStreamUrl;
};

// Of several catalogue mirrors of one title, the one whose image is the history row's; the only one
// without an image.
std::optional<Movie> pickCatalogMirrorForHistory(const QList<Movie> &mirrors, const std::optional<QString> &imageUrl);
