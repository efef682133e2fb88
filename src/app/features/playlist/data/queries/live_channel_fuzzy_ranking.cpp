/*
 * Scores search candidates against a query and returns their indices, best first. fuzzyMatches
 * scores chunks in parallel, drops weak candidates, sorts by score and cuts to the window;
 * liveChannelFuzzyRanking then orders equal scores by the sort option. The lists in the input run
 * in parallel, so those that are present need an entry for each name. The two coroutine entry
 * points take the input by value and hand it to a worker.
 */
#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"

#include "core/providers/run_off_main_isolate.h"
#include "core/utils/fuzzy_search.h"
#include "core/utils/parallel_chunks.h"

#include <QHash>

#include <algorithm>

namespace FuzzyRankingOrder {

// Makes missing times comparable: in the later-first orders they come after every date past 1970.
QDateTime orEpoch(const QDateTime &time)
{
    static const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0));
    return time.isValid() ? time : epoch;
}

} // namespace FuzzyRankingOrder

namespace {

constexpr qsizetype kCandidatesPerChunk = 512;

// FuzzySearchService::search over the candidates' "name group" texts (or their TMDB titles, the better of
// the two), scored on every core.
QList<SearchMatch<int>> fuzzyMatches(const LiveChannelFuzzyRankingInput &input)
{
    QList<SearchMatch<int>> matches;
    if (TextSpaces::trimmedView(input.query).isEmpty())
        return matches;
    const QStringList queryWords = FuzzySearchService::tokenize(input.query, true);
    // Sized up front so that each chunk writes only its own slots, which needs no lock and keeps
    // the result independent of the order in which chunks finish.
    std::vector<double> scores(size_t(input.names.size()));
    forEachChunk(input.names.size(), kCandidatesPerChunk, [&](qsizetype begin, qsizetype end) {
        // Candidates share a few groups: each one's words are split once per chunk.
        QHash<QString, QStringList> groupWords;
        for (qsizetype i = begin; i < end; ++i) {
            auto group = groupWords.constFind(input.groups[i]);
            if (group == groupWords.cend())
                group = groupWords.insert(input.groups[i], FuzzySearchService::tokenizeTitle(input.groups[i]));
            // Name and group words are scored as one text, so a query may match partly in the name
            // and partly in the group.
            double score = FuzzySearchService::scoreWords(queryWords, FuzzySearchService::tokenizeTitle(input.names[i]) + *group);
            // The title is scored on its own, and through max it can only raise the score.
            if (input.tmdbTitles && !(*input.tmdbTitles)[i].isEmpty())
                score = std::max(score, FuzzySearchService::scoreWords(queryWords, (*input.tmdbTitles)[i]));
            scores[size_t(i)] = score;
        }
    });
    for (qsizetype i = 0; i < input.names.size(); ++i) {
        if (scores[size_t(i)] >= FuzzySearchService::kMinimumScore)
            matches.append({int(i), scores[size_t(i)]});
    }
    // A stable sort keeps equal scores in candidate order, which is the final order for
    // ChannelSortOption::original.
    std::stable_sort(matches.begin(), matches.end(), [](const SearchMatch<int> &a, const SearchMatch<int> &b) { return a.score > b.score; });
    // The cut comes before the tie-break of the caller. With a window of 2 and passing scores 0.9,
    // 0.8 and 0.8, candidates 0 and 1 stay whatever the sort option.
    if (input.window && *input.window < matches.size())
        matches.resize(*input.window);
    return matches;
}

} // namespace

QList<int> liveChannelFuzzyRanking(const LiveChannelFuzzyRankingInput &input)
{
    QList<SearchMatch<int>> matches = fuzzyMatches(input);
    if (input.sortOption != ChannelSortOption::original) {
        const auto tieBreak = [&input](int a, int b) {
            // Without a list of times this answers false both ways, so the tie keeps its candidate
            // order.
            const auto laterFirst = [a, b](const std::optional<QList<QDateTime>> &times) {
                return times && FuzzyRankingOrder::orEpoch((*times)[a]) > FuzzyRankingOrder::orEpoch((*times)[b]);
            };
            switch (input.sortOption) {
            case ChannelSortOption::recentlyAdded:
                return laterFirst(input.addedTimes);
            case ChannelSortOption::releaseDate:
                // Candidates without release dates of their own tie by the time they were added.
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
        // The score is compared first again, so the sort option only moves candidates within a run
        // of equal scores.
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
    // Read before the input is moved away; inside the call below, the order in which the arguments
    // are evaluated is not fixed.
    const int size = int(input.names.size());
    co_return co_await runOffMainIsolate(liveChannelFuzzyRanking, std::move(input), std::move(label), size);
}

QCoro::Task<QList<int>> rankLiveChannelsByFuzzyScore(LiveChannelFuzzyRankingInput input)
{
    return rankCandidatesByFuzzyScore(std::move(input), QStringLiteral("live-channel-fuzzy-ranking"));
}
