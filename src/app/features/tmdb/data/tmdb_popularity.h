#pragma once

// The user's own films and series in TMDB's order: TMDB's popular lists (three pages of each, kept for a
// day) give the home's popular rails their order, the popular scans give the local rows of popular
// titles their TMDB id (searching TMDB's titles in the local full-text index), and TMDB's
// recommendations for one title pick the related titles a page shows.
#include "core/network/shared_outcome.h"
#include "features/tmdb/data/tmdb_repository.h"
#include "features/tmdb/data/tmdb_timed_cache.h"

#include <QSet>

#include <functional>
#include <memory>

class TmdbPopularity {
public:
    static constexpr int kPopularPages = 3;
    static constexpr int kWantedPopularRows = 20;
    static constexpr int kSeriesRailLimit = 20;
    static constexpr int kMaxRecommendations = 10;
    // A list that a failed page left short is asked for again after this, then twice as long each time
    // it stays short, up to the longest wait.
    static constexpr std::chrono::minutes kFirstRetryDelay{2};
    static constexpr std::chrono::minutes kLongestRetryDelay{60};

    // `pagePause` is the wait between two pages of a popular list.
    explicit TmdbPopularity(TmdbRepository &repository, std::chrono::milliseconds pagePause = std::chrono::milliseconds(200));

    ~TmdbPopularity();

    // Called once a list that a failed page left short came back whole and its popular scan ran: the
    // rails that read the short list read again.
    std::function<void()> onListRenewed;

    // The number of local rows (all profiles) that carry a popular id, counting the matches this scan
    // made; 0 when TMDB gave no popular list. A second call while one runs shares its result.
    QCoro::Task<int> scanForPopularMovies();
    QCoro::Task<int> scanForPopularSeries();
    // Completes once both popular lists are at hand.
    QCoro::Task<> primePopularCaches();

    // The profile's rows in TMDB's popular order, outside the hidden categories. Nothing is fetched: an
    // empty list while no popular list is at hand.
    QCoro::Task<QList<Movie>> getLocalMoviesSortedByTmdbPopularity(QSet<QString> hiddenGroups, int limit, qint64 profileId);
    QCoro::Task<QList<SeriesData>> getLocalSeriesSortedByTmdbPopularity(QSet<QString> hiddenGroups, qint64 profileId);

    // TMDB's recommended ids for a title, in TMDB's order, kept for a day.
    QCoro::Task<QList<qint64>> getMovieRecommendationIds(qint64 tmdbId);
    QCoro::Task<QList<qint64>> getTvRecommendationIds(qint64 tmdbId);
    // At most 10 of the profile's rows among them, in TMDB's order; empty for a TMDB id that is not a number.
    QCoro::Task<QList<Movie>> getLocalMovieRecommendations(QString tmdbId, qint64 profileId);
    QCoro::Task<QList<SeriesData>> getLocalSeriesRecommendations(QString tmdbId, qint64 profileId);

    // "word1* word2*" from the normalised words of a cleaned title without stop words; none when no
    // word is left.
    static std::optional<QString> buildPopularFtsExpression(const QString &cleanedTitle);

    enum class Kind { movie, series };

private:
    struct PopularList {
        std::optional<QList<QJsonObject>> entries;
        QDateTime cachedAt;
        // False when a page came back empty (a failed request): the list is served, but the next scan or
        // prime fetches again.
        bool complete = false;
        std::optional<SharedOutcome<std::optional<QList<QJsonObject>>>> inFlight;
        std::optional<SharedOutcome<std::optional<int>>> scan;
        // Set while a retry waits; it goes with the object.
        std::unique_ptr<ClockTimer> retry;
        std::chrono::minutes retryDelay = kFirstRetryDelay;
    };

    PopularList &listOf(Kind kind) { return kind == Kind::movie ? m_popularMovies : m_popularSeries; }
    bool isFresh(const PopularList &list, bool needComplete) const;
    // From the cache, a shared fetch or a new fetch. Raises what the fetch raised.
    QCoro::Task<QList<QJsonObject>> popular(Kind kind);
    QCoro::Task<> fetchPopular(Kind kind, SharedOutcome<std::optional<QList<QJsonObject>>> outcome);
    // Nobody else asks for a short list again: without a new import the popular rails would stay short.
    void planRetry(Kind kind);
    QCoro::Task<> retryNow(Kind kind);
    // The cache or the fetch in flight; never fetches, never raises.
    QCoro::Task<QList<QJsonObject>> cachedOrInFlight(Kind kind);
    QCoro::Task<int> scanForPopular(Kind kind);
    QCoro::Task<int> runPopularScan(Kind kind);
    QCoro::Task<int> matchByTitle(Kind kind, QList<QJsonObject> entries, int wanted);
    QCoro::Task<bool> matchEntry(Kind kind, const QJsonObject &entry);
    QCoro::Task<QList<qint64>> recommendationIds(Kind kind, qint64 tmdbId);
    template <typename Table> QCoro::Task<QList<typename Table::RowType>> localRecommendations(Kind kind, QString tmdbId, qint64 profileId);

    TmdbRepository &m_repository;
    std::chrono::milliseconds m_pagePause;
    std::map<qint64, TmdbTimedCache<QList<qint64>>> m_movieRecommendations;
    std::map<qint64, TmdbTimedCache<QList<qint64>>> m_tvRecommendations;
    PopularList m_popularMovies;
    PopularList m_popularSeries;
    // A retry that wakes after the object went does nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
