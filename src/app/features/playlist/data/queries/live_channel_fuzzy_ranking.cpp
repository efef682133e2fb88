#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"

#include "core/providers/run_off_main_isolate.h"
#include "core/utils/fuzzy_search.h"

#include <algorithm>
#include <numeric>

namespace FuzzyRankingOrder {

QDateTime orEpoch(const QDateTime &time)
{
    static const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0));
    return time.isValid() ? time : epoch;
}

} // namespace FuzzyRankingOrder

QList<int> liveChannelFuzzyRanking(const LiveChannelFuzzyRankingInput &input)
{
    QList<int> items(input.names.size());
    std::iota(items.begin(), items.end(), 0);
    const auto textOf = [&input](int i) { return input.names[i] + QLatin1Char(' ') + input.groups[i]; };
    QList<SearchMatch<int>> matches = FuzzySearchService::search(input.query, items, textOf,
                                                                 input.window ? std::optional<qsizetype>(*input.window) : std::nullopt);
    if (input.sortOption != ChannelSortOption::original) {
        const auto tieBreak = [&input](int a, int b) {
            const auto laterFirst = [a, b](const std::optional<QList<QDateTime>> &times) {
                return times && FuzzyRankingOrder::orEpoch((*times)[a]) > FuzzyRankingOrder::orEpoch((*times)[b]);
            };
            switch (input.sortOption) {
            case ChannelSortOption::recentlyAdded:
                return laterFirst(input.addedTimes);
            case ChannelSortOption::releaseDate:
                return laterFirst(input.releaseTimes ? input.releaseTimes : input.addedTimes);
            case ChannelSortOption::rating:
                if (input.ratings)
                    return (*input.ratings)[a] > (*input.ratings)[b];
                return input.names[a] < input.names[b];
            case ChannelSortOption::group:
                if (input.groups[a] != input.groups[b])
                    return input.groups[a] < input.groups[b];
                return input.names[a] < input.names[b];
            default:
                return input.names[a] < input.names[b];
            }
        };
        std::stable_sort(matches.begin(), matches.end(), [&tieBreak](const SearchMatch<int> &a, const SearchMatch<int> &b) {
            if (a.score != b.score)
                return a.score > b.score;
            return tieBreak(a.item, b.item);
        });
    }
    QList<int> ranked;
    ranked.reserve(matches.size());
    for (const SearchMatch<int> &match : std::as_const(matches))
        ranked.append(match.item);
    return ranked;
}

QCoro::Task<QList<int>> rankCandidatesByFuzzyScore(LiveChannelFuzzyRankingInput input, QString label)
{
    const int size = int(input.names.size());
    co_return co_await runOffMainIsolate(liveChannelFuzzyRanking, std::move(input), std::move(label), size);
}

QCoro::Task<QList<int>> rankLiveChannelsByFuzzyScore(LiveChannelFuzzyRankingInput input)
{
    return rankCandidatesByFuzzyScore(std::move(input), QStringLiteral("live-channel-fuzzy-ranking"));
}
