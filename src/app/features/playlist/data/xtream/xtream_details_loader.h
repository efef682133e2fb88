#pragma once

// Completes Xtream series and movies on demand from the portal's detail answers: a series gets its
// missing details and all its seasons and episodes, a movie its missing details. Rows that already have
// what a fetch would bring are left alone, and one fetch per title runs at a time.
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/seasons_table.h"
#include "features/playlist/data/xtream/xtream_context.h"

class XtreamDetailsLoader {
public:
    explicit XtreamDetailsLoader(XtreamContext &context);

    QCoro::Task<> ensureSeriesInfoLoaded(qint64 seriesId, bool refreshExisting = false);
    // True when the movie row was changed.
    QCoro::Task<bool> ensureMovieInfoLoaded(qint64 movieId);
    QCoro::Task<> updateMovieDuration(qint64 movieId, qint64 durationSeconds);

    static bool needsSeriesInfo(const SeriesData &row);
    static bool needsMovieInfo(const Movie &row);
    static std::optional<SeriesCompanion> seriesInfoUpdate(const SeriesData &row, const XtreamSeriesInfo &info);
    static std::optional<MoviesCompanion> movieInfoUpdate(const Movie &row, const XtreamVodInfo &info, const QString &movieId);
    static QString formatReleaseDate(const QDate &date);
    // Writes the seasons and episodes of `info` into the series, matching stored episodes by stream id,
    // then by number; gives the number of episodes received.
    static void writeSeasonsAndEpisodes(DbSession &s, qint64 seriesId, qint64 profileId, const XtreamSeriesInfo &info);

    void forget(qint64 playlistId);

private:
    QCoro::Task<int> loadSeries(qint64 seriesId, PlaylistRecord playlist, QString xtreamId);
    QCoro::Task<bool> loadMovie(Movie row, PlaylistRecord playlist, QString movieId);
    QCoro::Task<std::pair<qint64, qint64>> countSeasonsAndEpisodes(qint64 seriesId, qint64 profileId);

    XtreamContext &m_context;
    SingleFlight<QString, int> m_seriesLoads;
    SingleFlight<QString, bool> m_movieLoads;
    QSet<QString> m_emptyAttempts;
};
