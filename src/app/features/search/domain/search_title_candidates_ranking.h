#pragma once

// The whole ranking of the global search's local movie or series candidates, as one job: what the text
// search keeps of them, hidden groups left out, then the match tiers of their titles. Plain data in and
// out, so it runs on a worker.
#include "core/utils/channel_clean_rules.h"
#include "features/playlist/data/queries/title_candidate_ranking.h"

#include <QCoro/QCoroTask>

struct SearchTitleCandidatesInput {
    // Its query trimmed by the caller.
    TitleCandidateRankingInput search{};
    bool isSeries = false;
    QSet<QString> hiddenGroups{};
    ChannelCleanRules rules = ChannelCleanRules::defaults();
};

// The positions of the candidates to show, best first.
QList<int> searchTitleCandidatesRanking(const SearchTitleCandidatesInput &input);
// The same, on a short-lived worker from 32 candidates on.
QCoro::Task<QList<int>> rankSearchTitleCandidates(SearchTitleCandidatesInput input);
