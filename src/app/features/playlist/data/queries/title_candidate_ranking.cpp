/*
 * Ranks copied candidate fields with the shared fuzzy ranking, then reduces the ranked positions
 * to one per title. Movies leave the choice of rows to MovieSearchDedupe, while series are merged
 * here by normalized TMDB id. Both return positions in the input's candidates, so the caller can
 * pick its full rows by them.
 */
#include "features/playlist/data/queries/title_candidate_ranking.h"

#include "domain/series/series_tab_rules.h"
#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"
#include "features/playlist/data/queries/movie_search_dedupe.h"
#include "features/playlist/data/queries/ranked_page.h"
#include "shared/utils/described_version.h"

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
    // Here i counts along the ranking, not the candidates, so the kept values are ranks that
    // atPositions turns back into candidate positions.
    const QList<int> kept = MovieSearchDedupe::keptPositions(ranked.size(), [&](qsizetype i) {
        const TitleSearchCandidate &candidate = input.candidates[size_t(ranked[i])];
        return MovieSearchDedupe::Fields{candidate.rowId, candidate.name, candidate.group, candidate.tmdbId, candidate.tmdbTitle,
                                         candidate.releaseText};
    });
    return atPositions(ranked, kept);
}

QList<int> rankedSeriesCandidates(const TitleCandidateRankingInput &input)
{
    const QList<int> ranked = fuzzyRanked(input, true);
    // Each series once, at the place of its best-ranked version, as the version every screen describes.
    QHash<QString, int> described;
    // The first pass settles which version represents each id, because a better one may rank lower
    // than the first one met.
    for (const int position : ranked) {
        const QString id = SeriesTabRules::normalizedTmdbId(input.candidates[size_t(position)].tmdbId);
        if (id.isEmpty())
            continue;
        const auto kept = described.constFind(id);
        if (kept == described.cend()
            || DescribedVersion::describedBefore(input.candidates[size_t(position)].rowId, input.candidates[size_t(*kept)].rowId))
            described.insert(id, position);
    }
    QList<int> kept;
    QSet<QString> seen;
    for (const int position : ranked) {
        const QString id = SeriesTabRules::normalizedTmdbId(input.candidates[size_t(position)].tmdbId);
        if (id.isEmpty()) {
            kept.append(position);
        } else if (!seen.contains(id)) {
            seen.insert(id);
            // The best rank gives the place and the described version fills it: with ranking 4, 1,
            // 7, where 4 and 7 share an id and 7 is the described one, the result is 7, 1.
            kept.append(described.value(id));
        }
    }
    return kept;
}
