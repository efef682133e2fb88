#pragma once

// What the home's start-up readiness found: the featured item, the lengths of the sections and the
// sizes of the cards' maps, and how the wait ended (the rails in, those the time limit passed on, how
// long it took, whether the stored snapshot served). The start-up ends its trace of the home's
// preparation with these fields.
#include "core/services/perf_trace.h"

#include <QStringList>

#include <optional>

struct HomeStartupReadiness {
    std::optional<qint64> featuredId;
    // The featured item's TMDB record was found.
    bool hasHeroMetadata = false;
    int continueWatchingCount = 0;
    int favoritesCount = 0;
    int newReleasesCount = 0;
    int popularMoviesCount = 0;
    int popularSeriesCount = 0;
    int recentMoviesCount = 0;
    int recentSeriesCount = 0;
    int movieTitleCount = 0;
    int seriesTitleCount = 0;
    int movieArtworkCount = 0;
    int seriesArtworkCount = 0;
    // The rows the artwork warm-up takes once the first screen is in.
    int artworkMovies = 0;
    int artworkSeries = 0;
    // The first screen could paint from the snapshot before any live data came.
    bool fromSnapshot = false;
    // The rails (and "featured") that had answered, or that the snapshot stood for, when the wait ended.
    QStringList readyRails;
    // The rails that had not answered when the time limit passed.
    QStringList pendingRails;
    bool timedOut = false;
    qint64 waitedMs = 0;

    // The fields in the order the trace prints them; an absent featured id is left out.
    PerfMeta traceMeta() const;

    bool operator==(const HomeStartupReadiness &) const = default;
};
