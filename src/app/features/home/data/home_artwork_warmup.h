#pragma once

// The artwork warm-up of the first home screen: the local movies and series its rails show first (at
// most 20 of each, in rail order), and their backdrop and logo pictures downloaded into the image cache
// (at most 24, 6 at a time, each given 900 ms), so that the first paint finds them.
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"
#include "core/utils/clock.h"
#include "features/home/domain/continue_watching/history_item.h"

#include <QCoro/QCoroTask>

#include <QUrl>

#include <functional>

class AppDatabase;

struct HomeArtworkSelection {
    QList<qint64> movieIds;
    QList<qint64> seriesIds;

    bool isEmpty() const { return movieIds.isEmpty() && seriesIds.isEmpty(); }
    bool operator==(const HomeArtworkSelection &) const = default;
};

struct HomeArtworkSections {
    std::optional<Channel> featured;
    QList<HistoryItem> continueWatching;
    QList<Channel> favorites;
    QList<Channel> recentlyAddedMovies;
    QList<SeriesData> recentlyAddedSeries;
    QList<Channel> popularMovies;
    QList<SeriesData> newReleases;
    QList<SeriesData> popularSeries;
};

class HomeArtworkWarmup {
public:
    static constexpr int kSelectionLimit = 20;
    static constexpr int kImageLimit = 24;
    static constexpr int kImageBatch = 6;
    static constexpr std::chrono::milliseconds kImageTimeout{900};

    // Completes once the picture is in the cache; throws when it cannot be fetched.
    using Fetch = std::function<QCoro::Task<>(QUrl)>;

    HomeArtworkWarmup(AppDatabase &db, Clock &clock, Fetch fetch);

    // Episodes stand for their series; live channels and server-catalogue movies are left out.
    static HomeArtworkSelection select(const HomeArtworkSections &sections);
    // The pictures of the selected rows of the profile, in selection order, each once.
    QCoro::Task<QStringList> imageUrls(qint64 profileId, HomeArtworkSelection selection);
    // The number of pictures cached in time; a slow or failed one is not counted nor waited for.
    QCoro::Task<int> cacheImages(qint64 profileId, HomeArtworkSelection selection);

private:
    QCoro::Task<int> cacheBatch(QStringList urls);

    AppDatabase &m_db;
    Clock &m_clock;
    Fetch m_fetch;
};
