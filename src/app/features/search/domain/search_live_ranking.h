#pragma once

// The whole ranking of the global search's live candidates, as one job: the fuzzy filter of the live text
// search, hidden groups left out, the match tiers and, with merging, the first version of each channel.
// Plain data in and out, so it runs on a worker.
#include "features/playlist/data/queries/live_channel_text_search.h"
#include "features/search/domain/search_title_ranking.h"

struct SearchLiveRankingInput {
    // Trimmed by the caller.
    QString query{};
    std::vector<LiveSearchCandidate> candidates{};
    QSet<QString> hiddenGroups{};
    ChannelCleanRules rules = ChannelCleanRules::defaults();
    bool merge = false;
};

// The ids of the channels to show, best first.
QList<qint64> searchLiveRanking(const SearchLiveRankingInput &input);
// The same, on a short-lived worker from 32 candidates on.
QCoro::Task<QList<qint64>> rankSearchLive(SearchLiveRankingInput input);
