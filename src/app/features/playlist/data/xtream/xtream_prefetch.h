#pragma once

// Background work ahead of the user on Xtream movies and series: the detail prefetch of a freshly loaded
// category (its 24 newest titles; a newer prefetch of the same source stops an older one at its next
// title), the progressive warm-up that loads pending categories up to a budget, and the bounded TMDB
// scans before the first page of movies sorted by rating or by release date.
#include "features/playlist/data/xtream/xtream_details_loader.h"
#include "features/playlist/data/xtream/xtream_on_demand_catalog.h"

#include <functional>

class XtreamPrefetch {
public:
    static constexpr int kPrefetchedTitles = 24;
    static constexpr int kMovieWarmupBudget = 12;

    struct WarmupRequest {
        std::optional<QSet<QString>> hidden;
        bool prefetchPostLoad = false;
        qint64 profileId = 0;
        // 0 or less: no limit (series only; movies always use 12).
        int maxCategoriesToLoad = kMovieWarmupBudget;
        std::function<void(int loaded, int planned)> onCategoryLoaded;
        std::function<bool()> shouldContinue;
    };

    XtreamPrefetch(XtreamContext &context, XtreamOnDemandCatalog &movies, XtreamOnDemandCatalog &series, XtreamDetailsLoader &details);

    void scheduleVodCategoryPostLoadPrefetch(qint64 categoryId, const QString &name, const PlaylistRecord &playlist);
    void scheduleSeriesCategoryPostLoadPrefetch(qint64 categoryId, const QString &name, const PlaylistRecord &playlist);

    QCoro::Task<> warmupXtreamAllMovies(WarmupRequest request);
    QCoro::Task<> warmupXtreamAllSeries(WarmupRequest request);
    // The same, started without waiting: the repository's background work holds them and logs a failure.
    void startWarmupXtreamAllMovies(WarmupRequest request);
    void startWarmupXtreamAllSeries(WarmupRequest request);
    QCoro::Task<bool> areAllCategoriesLoaded(XtreamOnDemandCatalog &catalog, std::optional<QSet<QString>> hidden, qint64 profileId);

    struct FirstLoadFilter {
        std::optional<QSet<QString>> hidden;
        std::optional<QString> group;
        int limit = 0;
        int offset = 0;
        qint64 profileId = 0;
        std::optional<QString> search;
    };
    // For the first page of movies sorted by rating (respectively release date); once per filter.
    QCoro::Task<> warmupMovieRatingsForFirstLoad(FirstLoadFilter filter);
    QCoro::Task<> warmupMovieReleaseDatesForFirstLoad(FirstLoadFilter filter);

    static QString filterKey(const FirstLoadFilter &filter);
    static int scanLimit(int pageLimit);

private:
    void schedule(XtreamOnDemandCatalog &catalog, qint64 categoryId, const QString &name, const PlaylistRecord &playlist);
    QCoro::Task<> prefetch(XtreamContentType type, qint64 categoryId, QString name, PlaylistRecord playlist, qint64 generation);
    QCoro::Task<> warmup(XtreamOnDemandCatalog &catalog, WarmupRequest request, QString spanName, QString logPrefix);

    XtreamContext &m_context;
    XtreamOnDemandCatalog &m_movies;
    XtreamOnDemandCatalog &m_series;
    XtreamDetailsLoader &m_details;
    SingleFlight<QString> m_prefetches;
    SingleFlight<QString> m_warmups;
    QSet<QString> m_ratingWarmupKeys;
    QSet<QString> m_releaseDateWarmupKeys;
};
