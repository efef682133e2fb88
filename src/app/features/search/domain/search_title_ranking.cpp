#include "features/search/domain/search_title_ranking.h"

#include "core/providers/run_off_main_isolate.h"
#include "core/utils/string_cleaner.h"
#include "features/search/domain/search_scoring.h"
#include "features/tv/domain/live_channel_merge.h"

#include <numeric>

SearchTitleRanking searchTitleRanking(const SearchTitleRankingInput &input)
{
    QList<int> positions(input.names.size());
    std::iota(positions.begin(), positions.end(), 0);
    // The shown title, then the stored name ("France 2 HD" shows as "France 2") and the TMDB title.
    const std::function<QStringList(const int &)> titlesOf = [&input](const int &i) {
        ResolveTitleOptions options;
        options.isChannel = input.isChannel;
        options.rules = input.rules;
        QStringList titles;
        if (input.tmdbTitles)
            options.tmdbTitle = (*input.tmdbTitles)[i];
        titles << StringCleaner::resolveTitle(input.groups[i], input.names[i], options) << input.names[i];
        if (options.tmdbTitle)
            titles << *options.tmdbTitle;
        return titles;
    };
    const QList<RankedSearchCandidate<int>> ranked = SearchScoring::rankSearchCandidates(positions, input.query, titlesOf);

    SearchTitleRanking ranking;
    for (const RankedSearchCandidate<int> &candidate : ranked) {
        if (candidate.tier == SearchMatchTier::none)
            ++ranking.droppedCount;
        else
            ranking.rankedIndexes.append(candidate.value);
    }
    if (const std::optional<LiveVersionFields> &fields = input.liveVersionFields) {
        const std::function<LiveChannelVersion(const int &)> versionOf = [&](const int &i) {
            return LiveChannelVersion(fields->ids[i], input.names[i], input.groups[i], fields->epgChannelIds[i], fields->tvgIds[i], false);
        };
        ranking.mergedIndexes = firstVersionOfEachChannel<int>(ranking.rankedIndexes, versionOf);
    }
    return ranking;
}

QCoro::Task<SearchTitleRanking> rankSearchTitles(SearchTitleRankingInput input)
{
    const int size = int(input.names.size());
    co_return co_await runOffMainIsolate(searchTitleRanking, std::move(input), QStringLiteral("search-title-ranking"), size);
}
