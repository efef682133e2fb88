#pragma once

// The home rails read from the profile's own tables, for when the server catalogue is not asked or
// gave nothing usable: the popular (in TMDB's order) and the newest movies and series, outside the
// hidden categories.
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"

#include <QSet>

#include <QCoro/QCoroTask>

class AppDatabase;
class TmdbPopularity;

class HomeLocalRails {
public:
    static constexpr int kPopularLimit = 20;
    static constexpr int kRecentMoviesLimit = 30;
    static constexpr int kRecentSeriesLimit = 20;
    static constexpr int kRecentListLimit = 20;

    // Without `popularity`, and while TMDB's popular list is not at hand or names none of the profile's
    // titles, the popular films are the best rated and the popular series the first by name; with
    // TMDB switched off, there are then no popular series.
    explicit HomeLocalRails(AppDatabase &db, TmdbPopularity *popularity = nullptr);

    QCoro::Task<QList<Channel>> popularMovies(qint64 profileId, QSet<QString> hiddenGroups);
    QCoro::Task<QList<SeriesData>> popularSeries(qint64 profileId, QSet<QString> hiddenGroups);
    QCoro::Task<QList<Channel>> recentlyAddedMovies(qint64 profileId, QSet<QString> hiddenGroups);
    QCoro::Task<QList<SeriesData>> recentlyAddedSeries(qint64 profileId, QSet<QString> hiddenGroups);
    QCoro::Task<std::optional<Channel>> newestMovie(qint64 profileId, QSet<QString> hiddenGroups);
    // The profile's film highest in TMDB's popular list; none without that list.
    QCoro::Task<std::optional<Channel>> mostPopularMovie(qint64 profileId, QSet<QString> hiddenGroups);
    QCoro::Task<std::optional<SeriesData>> newestSeries(qint64 profileId, QSet<QString> hiddenGroups);
    // The newest 20 films outside the hidden categories.
    QCoro::Task<QList<Channel>> recentMovies(qint64 profileId, QSet<QString> hiddenGroups);

    // The titles of the profile's M3U sources that follow a catalogue rail: the best rated for the
    // popular rails, the newest for the recently added ones.
    QCoro::Task<QList<Channel>> m3uPopularMovies(qint64 profileId, QSet<QString> hiddenGroups);
    QCoro::Task<QList<SeriesData>> m3uPopularSeries(qint64 profileId, QSet<QString> hiddenGroups);
    QCoro::Task<QList<Channel>> m3uRecentlyAddedMovies(qint64 profileId, QSet<QString> hiddenGroups);
    QCoro::Task<QList<SeriesData>> m3uRecentlyAddedSeries(qint64 profileId, QSet<QString> hiddenGroups);

private:
    enum class Sources { all, m3uOnly };

    QCoro::Task<QList<Channel>> movies(qint64 profileId, QSet<QString> hiddenGroups, QString order, int limit, Sources sources = Sources::all);
    QCoro::Task<QList<SeriesData>> series(qint64 profileId, QSet<QString> hiddenGroups, QString order, int limit,
                                          Sources sources = Sources::all);

    AppDatabase &m_db;
    TmdbPopularity *m_popularity;
};

// A movie row as a home card's channel; its poster, else its logo, else its backdrop as the logo.
Channel homeMovieChannel(const Movie &movie);
// A series row as the channel of a featured series: no address, duration -2, item type "SERIES".
Channel homeSeriesChannel(const SeriesData &series);
