#include "features/playlist/data/queries/title_candidate_ranking.h"

#include "features/movies/domain/movie_item.h"
#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"
#include "features/playlist/data/queries/movie_search_dedupe.h"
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
    // The dedupe reads the few fields a candidate has; each item stands for its position.
    QList<MovieItem> items;
    items.reserve(ranked.size());
    for (const int position : ranked) {
        const TitleSearchCandidate &candidate = input.candidates[size_t(position)];
        MovieItem item;
        item.id = position;
        item.name = candidate.name;
        item.group = candidate.group;
        item.tmdbId = candidate.tmdbId;
        item.tmdbTitle = candidate.tmdbTitle;
        item.releaseDate = candidate.releaseText;
        items.append(std::move(item));
    }
    QList<int> kept;
    for (const MovieItem &item : MovieSearchDedupe::deduplicated(items))
        kept.append(int(item.id));
    return kept;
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
