#pragma once

// The fuzzy re-ranking of live channel search candidates (movie and series searches rank with the same
// job, giving their own tie-break values). The job sees only its input (texts, times, the order and the
// window), so it can run on a background worker.
#include "core/models/channel_sort_option.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

struct LiveChannelFuzzyRankingInput {
    QString query;
    QStringList names;
    QStringList groups;
    // Only for the orders by date (recentlyAdded, releaseDate); an invalid time stands for a missing one.
    std::optional<QList<QDateTime>> addedTimes;
    // Series: the release dates for releaseDate (the added time standing in for a missing one).
    std::optional<QList<QDateTime>> releaseTimes;
    // Movies and series: ratings for the rating order (-1 for a missing one); live channels tie by name.
    std::optional<QList<double>> ratings;
    // Movies and series: each one's TMDB title (empty when it has none), matched beside "name group" as the
    // full-text index matches it: a candidate scores the better of the two.
    std::optional<QStringList> tmdbTitles;
    ChannelSortOption sortOption = ChannelSortOption::alphabetical;
    std::optional<int> window;
};

// Indices of the candidates that match, best first; ties broken by the sort option.
QList<int> liveChannelFuzzyRanking(const LiveChannelFuzzyRankingInput &input);
// The same job, on a short-lived worker from 32 candidates on; `label` names the worker.
QCoro::Task<QList<int>> rankCandidatesByFuzzyScore(LiveChannelFuzzyRankingInput input, QString label);
QCoro::Task<QList<int>> rankLiveChannelsByFuzzyScore(LiveChannelFuzzyRankingInput input);

namespace FuzzyRankingOrder {

// A missing date-time counts as 1 January 1970, 00:00 local time.
QDateTime orEpoch(const QDateTime &time);

} // namespace FuzzyRankingOrder
