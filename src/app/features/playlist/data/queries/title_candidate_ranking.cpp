#include "features/playlist/data/queries/title_candidate_ranking.h"

#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"
#include "features/playlist/data/queries/movie_search_dedupe.h"
#include "features/playlist/data/queries/ranked_page.h"
#include "features/series/domain/series_tab_rules.h"

#include <QHash>

namespace {

constexpr double kMissingRating = -1.0;

// The fuzzy ranking of the candidates; series order release dates (the added time standing in).
QList<int> fuzzyRanked(const TitleCandidateRankingInput &input, bool withReleaseTimes)
{
    LiveChannelFuzzyRankingInput fuzzy{.query = input.query, .sortOption = input.sort, .window = input.window};
    fuzzy.addedTimes.emplace();
    fuzzy.ratings.emplace();
    fuzzy.tmdbTitles.emplace();
    if (withReleaseTimes)
        fuzzy.releaseTimes.emplace();
    for (const TitleSearchCandidate &candidate : input.candidates) {
        fuzzy.names.append(candidate.name);
        fuzzy.groups.append(candidate.group);
        fuzzy.addedTimes->append(candidate.addedAt);
        fuzzy.ratings->append(candidate.rating.value_or(kMissingRating));
        fuzzy.tmdbTitles->append(candidate.tmdbTitle.value_or(QString()));
        if (withReleaseTimes)
            fuzzy.releaseTimes->append(candidate.releaseTime.value_or(candidate.addedAt));
    }
    return liveChannelFuzzyRanking(fuzzy);
}

} // namespace

QList<int> rankedMovieCandidates(const TitleCandidateRankingInput &input)
{
    const QList<int> ranked = fuzzyRanked(input, false);
    const QList<int> kept = MovieSearchDedupe::keptPositions(ranked.size(), [&](qsizetype i) {
        const TitleSearchCandidate &candidate = input.candidates[size_t(ranked[i])];
        return MovieSearchDedupe::Fields{candidate.name, candidate.group, candidate.tmdbId, candidate.tmdbTitle, candidate.releaseText};
    });
    return atPositions(ranked, kept);
}

QList<int> rankedSeriesCandidates(const TitleCandidateRankingInput &input)
{
    QList<int> kept;
    QSet<QString> seen;
    for (const int position : fuzzyRanked(input, true)) {
        const QString id = SeriesTabRules::normalizedTmdbId(input.candidates[size_t(position)].tmdbId);
        if (!id.isEmpty()) {
            if (seen.contains(id))
                continue;
            seen.insert(id);
        }
        kept.append(position);
    }
    return kept;
}
