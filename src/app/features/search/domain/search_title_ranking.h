#pragma once

// The ranking step of the global search: every candidate gets the best match tier of its display title,
// stored name and TMDB title, the candidates are ordered and the non-matching ones dropped; live channels
// can be reduced to the best-ranked row of each merged channel. The input is plain data, so the job can run on a worker.
#include "core/utils/channel_clean_rules.h"

#include <QList>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

// The guide ids of live candidates, one entry per candidate, for merging.
struct LiveVersionFields {
    QList<qint64> ids{};
    QList<std::optional<QString>> epgChannelIds{};
    QList<std::optional<QString>> tvgIds{};
};

struct SearchTitleRankingInput {
    // Trimmed by the caller.
    QString query{};
    QStringList names{};
    QStringList groups{};
    // Movies and series: the TMDB title of each candidate (may be missing).
    std::optional<QList<std::optional<QString>>> tmdbTitles{};
    bool isChannel = false;
    ChannelCleanRules rules = ChannelCleanRules::defaults();
    // Given only when live channels are merged.
    std::optional<LiveVersionFields> liveVersionFields{};
};

struct SearchTitleRanking {
    // Positions of the matching candidates, best first.
    QList<int> rankedIndexes{};
    int droppedCount = 0;
    // `rankedIndexes` reduced to the first position of each merged live channel.
    std::optional<QList<int>> mergedIndexes{};
};

// The titles a candidate is ranked by: the display title the results show, the stored name and the TMDB
// title when there is one.
QStringList searchTitlesOf(const QString &group, const QString &name, const std::optional<QString> &tmdbTitle, bool isChannel,
                           const ChannelCleanRules &rules);
// `positions` in their order, keeping the first of each merged live channel; the versions are read from
// the fields, names and groups at each position.
QList<int> firstPositionOfEachChannel(const QList<int> &positions, const LiveVersionFields &fields, const QStringList &names,
                                      const QStringList &groups);

SearchTitleRanking searchTitleRanking(const SearchTitleRankingInput &input);
// The same, on a short-lived worker from 32 candidates on.
QCoro::Task<SearchTitleRanking> rankSearchTitles(SearchTitleRankingInput input);
