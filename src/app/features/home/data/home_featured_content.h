#pragma once

// The one movie or series the home features: while TMDB is on, the film highest in TMDB's popular
// list; else the newest movie, else a movie left in continue watching, else the newest series, else
// none. Never fails: a read error gives none.
#include "core/models/channel.h"

#include <QSet>

#include <QCoro/QCoroTask>

class AppDatabase;
class HistoryRepository;
class TmdbPopularity;

class HomeFeaturedContent {
public:
    HomeFeaturedContent(AppDatabase &db, HistoryRepository &history, TmdbPopularity *popularity = nullptr);

    QCoro::Task<std::optional<Channel>> resolve(qint64 profileId, QSet<QString> hiddenMovieGroups, QSet<QString> hiddenSeriesGroups);

private:
    QCoro::Task<std::optional<Channel>> resolveUnguarded(qint64 profileId, QSet<QString> hiddenMovieGroups, QSet<QString> hiddenSeriesGroups);
    QCoro::Task<std::optional<Channel>> continueWatchingMovie(qint64 profileId);

    AppDatabase &m_db;
    HistoryRepository &m_history;
    TmdbPopularity *m_popularity;
};
