#include "features/search/domain/search_live_ranking.h"

#include "core/providers/run_off_main_isolate.h"
#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"
#include "features/search/domain/search_scoring.h"
#include "features/search/providers/search_hidden_groups.h"

#include <numeric>

// The match tiers come before the fuzzy filter: the index finds many channels by their group alone, whose
// titles do not match, and the fuzzy score is worked out only for those that do. Both are filters, and
// the fuzzy order is the last key of the tier order, so the result is that of the fuzzy filter first.
QList<qint64> searchLiveRanking(const SearchLiveRankingInput &input)
{
    const std::vector<LiveSearchCandidate> &candidates = input.candidates;
    QList<int> shown(qsizetype(candidates.size()));
    std::iota(shown.begin(), shown.end(), 0);
    SearchHiddenGroups::removeHiddenPositions(shown, input.hiddenGroups, [&](int i) { return candidates[size_t(i)].group; });

    const std::function<QStringList(const int &)> titlesOf = [&](const int &i) {
        const LiveSearchCandidate &candidate = candidates[size_t(i)];
        return searchTitlesOf(candidate.group, candidate.name, std::nullopt, true, input.rules);
    };
    QList<RankedSearchCandidate<int>> titled = SearchScoring::scoreSearchCandidates(shown, input.query, titlesOf);
    titled.removeIf([](const RankedSearchCandidate<int> &candidate) { return candidate.tier == SearchMatchTier::none; });

    LiveChannelFuzzyRankingInput fuzzy{.query = input.query, .sortOption = ChannelSortOption::alphabetical};
    fuzzy.names.reserve(titled.size());
    fuzzy.groups.reserve(titled.size());
    for (const RankedSearchCandidate<int> &candidate : std::as_const(titled)) {
        fuzzy.names.append(candidates[size_t(candidate.value)].name);
        fuzzy.groups.append(candidates[size_t(candidate.value)].group);
    }
    const QList<int> fuzzyOrder = liveChannelFuzzyRanking(fuzzy);
    QList<RankedSearchCandidate<int>> ranked;
    ranked.reserve(fuzzyOrder.size());
    for (const int position : fuzzyOrder) {
        ranked.append(std::move(titled[position]));
        ranked.back().index = int(ranked.size()) - 1;
    }
    SearchScoring::sortRankedCandidates(ranked);

    // Merged, the versions are read in ranked order: a channel's merge key depends on the whole list.
    QList<int> kept(ranked.size());
    std::iota(kept.begin(), kept.end(), 0);
    if (input.merge) {
        LiveVersionFields fields;
        QStringList names;
        QStringList groups;
        const auto present = [](const QString &text) { return text.isNull() ? std::nullopt : std::optional<QString>(text); };
        for (const RankedSearchCandidate<int> &entry : std::as_const(ranked)) {
            const LiveSearchCandidate &candidate = candidates[size_t(entry.value)];
            fields.ids.append(candidate.id);
            fields.epgChannelIds.append(present(candidate.epgChannelId));
            fields.tvgIds.append(present(candidate.tvgId));
            names.append(candidate.name);
            groups.append(candidate.group);
        }
        kept = firstPositionOfEachChannel(kept, fields, names, groups);
    }
    QList<qint64> ids;
    ids.reserve(kept.size());
    for (const int position : std::as_const(kept))
        ids.append(candidates[size_t(ranked[position].value)].id);
    return ids;
}

QCoro::Task<QList<qint64>> rankSearchLive(SearchLiveRankingInput input)
{
    const int size = int(input.candidates.size());
    co_return co_await runOffMainIsolate(searchLiveRanking, std::move(input), QStringLiteral("search-live-ranking"), size);
}
