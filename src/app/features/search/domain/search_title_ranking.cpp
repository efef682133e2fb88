/*
 * Gathers the titles an item is known by, ranks items by them and, for live channels, keeps one
 * version of each channel. Items are handled as positions into parallel input lists throughout, so
 * those lists must be equally long.
 */
#include "features/search/domain/search_title_ranking.h"

#include "core/providers/run_off_main_isolate.h"
#include "core/utils/string_cleaner.h"
#include "domain/live/live_channel_merge.h"
#include "features/search/domain/search_scoring.h"

#include <numeric>

QStringList searchTitlesOf(const QString &group, const QString &name, const std::optional<QString> &tmdbTitle, bool isChannel,
                           const ChannelCleanRules &rules)
{
    ResolveTitleOptions options;
    options.isChannel = isChannel;
    options.rules = rules;
    options.tmdbTitle = tmdbTitle;
    QStringList titles;
    // The resolved title must come first: the scorer treats entry 0 as the shown title and orders
    // equal tiers by it. A stored name equal to it is skipped there.
    titles << StringCleaner::resolveTitle(group, name, options) << name;
    if (tmdbTitle)
        titles << *tmdbTitle;
    return titles;
}

// The order of positions decides which version of a channel is kept, so callers pass them in
// ranked order. Each position indexes the fields, names and groups alike.
QList<int> firstPositionOfEachChannel(const QList<int> &positions, const LiveVersionFields &fields, const QStringList &names,
                                      const QStringList &groups)
{
    const std::function<LiveChannelVersion(const int &)> versionOf = [&](const int &i) {
        return LiveChannelVersion(fields.ids[i], names[i], groups[i], fields.epgChannelIds[i], fields.tvgIds[i], false);
    };
    return firstVersionOfEachChannel<int>(positions, versionOf);
}

SearchTitleRanking searchTitleRanking(const SearchTitleRankingInput &input)
{
    // Each item is its own position, which it carries as its value through the sort.
    QList<int> positions(input.names.size());
    std::iota(positions.begin(), positions.end(), 0);
    // The shown title, then the stored name ("France 2 HD" shows as "France 2") and the TMDB title.
    const std::function<QStringList(const int &)> titlesOf = [&input](const int &i) {
        return searchTitlesOf(input.groups[i], input.names[i], input.tmdbTitles ? (*input.tmdbTitles)[i] : std::nullopt, input.isChannel,
                              input.rules);
    };
    const QList<RankedSearchCandidate<int>> ranked = SearchScoring::rankSearchCandidates(positions, input.query, titlesOf);

    SearchTitleRanking ranking;
    for (const RankedSearchCandidate<int> &candidate : ranked) {
        // Five names of which two match nothing give three rankedIndexes and a droppedCount of 2.
        if (candidate.tier == SearchMatchTier::none)
            ++ranking.droppedCount;
        else
            ranking.rankedIndexes.append(candidate.value);
    }
    // Merging follows the ranking, so the version kept is the best ranked one; without version
    // fields mergedIndexes is left unset here.
    if (input.liveVersionFields)
        ranking.mergedIndexes = firstPositionOfEachChannel(ranking.rankedIndexes, *input.liveVersionFields, input.names, input.groups);
    return ranking;
}

QCoro::Task<SearchTitleRanking> rankSearchTitles(SearchTitleRankingInput input)
{
    // Taken beforehand because the order in which call arguments are evaluated is not fixed, and
    // input is moved in that call.
    const int size = int(input.names.size());
    co_return co_await runOffMainIsolate(searchTitleRanking, std::move(input), QStringLiteral("search-title-ranking"), size);
}
