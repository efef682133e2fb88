#include "features/search/domain/search_live_ranking.h"

#include "core/providers/run_off_main_isolate.h"
#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"
#include "features/search/providers/search_hidden_groups.h"

QList<qint64> searchLiveRanking(const SearchLiveRankingInput &input)
{
    const std::vector<LiveSearchCandidate> &candidates = input.candidates;
    LiveChannelFuzzyRankingInput fuzzy{.query = input.query, .sortOption = ChannelSortOption::alphabetical};
    fuzzy.names.reserve(qsizetype(candidates.size()));
    fuzzy.groups.reserve(qsizetype(candidates.size()));
    for (const LiveSearchCandidate &candidate : candidates) {
        fuzzy.names.append(candidate.name);
        fuzzy.groups.append(candidate.group);
    }
    QList<int> matched = liveChannelFuzzyRanking(fuzzy);
    SearchHiddenGroups::removeHiddenPositions(matched, input.hiddenGroups, [&](int i) { return candidates[size_t(i)].group; });

    SearchTitleRankingInput titles{.query = input.query, .isChannel = true, .rules = input.rules};
    LiveVersionFields fields;
    const auto present = [](const QString &text) { return text.isNull() ? std::nullopt : std::optional<QString>(text); };
    for (const int i : std::as_const(matched)) {
        const LiveSearchCandidate &candidate = candidates[size_t(i)];
        titles.names.append(candidate.name);
        titles.groups.append(candidate.group);
        if (input.merge) {
            fields.ids.append(candidate.id);
            fields.epgChannelIds.append(present(candidate.epgChannelId));
            fields.tvgIds.append(present(candidate.tvgId));
        }
    }
    if (input.merge)
        titles.liveVersionFields = std::move(fields);
    const SearchTitleRanking ranking = searchTitleRanking(titles);
    QList<qint64> ids;
    for (const int position : ranking.mergedIndexes.value_or(ranking.rankedIndexes))
        ids.append(candidates[size_t(matched[position])].id);
    return ids;
}

QCoro::Task<QList<qint64>> rankSearchLive(SearchLiveRankingInput input)
{
    const int size = int(input.candidates.size());
    co_return co_await runOffMainIsolate(searchLiveRanking, std::move(input), QStringLiteral("search-live-ranking"), size);
}
