/*
 * Ranks local movie or series candidates in two passes: the text search picks positions, hidden
 * groups are taken out, and the title ranking orders what is left by match tier. The async variant
 * runs the same function through runOffMainIsolate.
 */
#include "features/search/domain/search_title_candidates_ranking.h"

#include "core/providers/run_off_main_isolate.h"
#include "features/playlist/data/queries/ranked_page.h"
#include "features/search/domain/search_title_ranking.h"
#include "features/search/providers/search_hidden_groups.h"

QList<int> searchTitleCandidatesRanking(const SearchTitleCandidatesInput &input)
{
    const std::vector<TitleSearchCandidate> &candidates = input.search.candidates;
    QList<int> kept = input.isSeries ? rankedSeriesCandidates(input.search) : rankedMovieCandidates(input.search);
    SearchHiddenGroups::removeHiddenPositions(kept, input.hiddenGroups, [&](int i) { return candidates[size_t(i)].group; });
    // tmdbTitles starts as an empty list rather than unset, because the loop appends through the
    // optional.
    SearchTitleRankingInput titles{.query = input.search.query, .tmdbTitles = QList<std::optional<QString>>(), .rules = input.rules};
    for (const int i : std::as_const(kept)) {
        const TitleSearchCandidate &candidate = candidates[size_t(i)];
        titles.names.append(candidate.name);
        titles.groups.append(candidate.group);
        titles.tmdbTitles->append(candidate.tmdbTitle);
    }
    // The title ranking counts in rows of kept, not in candidates, so its result is mapped back:
    // kept 4, 0, 7 with ranked rows 2, 0 gives 7, 4.
    return atPositions(kept, searchTitleRanking(titles).rankedIndexes);
}

QCoro::Task<QList<int>> rankSearchTitleCandidates(SearchTitleCandidatesInput input)
{
    // Read before input is moved from in the next statement.
    const int size = int(input.search.candidates.size());
    co_return co_await runOffMainIsolate(searchTitleCandidatesRanking, std::move(input), QStringLiteral("search-title-candidates-ranking"), size);
}
