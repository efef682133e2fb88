/*
 * Checks the combined live-channel ranking against a slower reference built from the separate
 * steps it stands for. The reference filters the candidates fuzzily, removes hidden groups, ranks
 * the remaining titles and maps the positions back to ids. Both run over one generated catalogue
 * for every pairing of query, hidden groups and merge setting, and must give the same ids in the
 * same order.
 */
#include "features/search/domain/search_live_ranking.h"

#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"
#include "features/search/providers/search_hidden_groups.h"

#include <gtest/gtest.h>

namespace {

// The ranking as the fuzzy filter of the live text search followed by the title ranking, one after the
// other over every candidate.
QList<qint64> fuzzyThenTitles(const SearchLiveRankingInput &input)
{
    LiveChannelFuzzyRankingInput fuzzy{.query = input.query, .sortOption = ChannelSortOption::alphabetical};
    for (const LiveSearchCandidate &candidate : input.candidates) {
        fuzzy.names.append(candidate.name);
        fuzzy.groups.append(candidate.group);
    }
    // The result holds positions in input.candidates, best match first or not; every list filled
    // below follows this order.
    QList<int> matched = liveChannelFuzzyRanking(fuzzy);
    SearchHiddenGroups::removeHiddenPositions(matched, input.hiddenGroups, [&](int i) { return input.candidates[size_t(i)].group; });
    SearchTitleRankingInput titles{.query = input.query, .isChannel = true, .rules = input.rules};
    // Its three lists run parallel to the titles, one entry for each remaining candidate, so the
    // loop must append to all of them.
    LiveVersionFields fields;
    for (const int i : std::as_const(matched)) {
        const LiveSearchCandidate &candidate = input.candidates[size_t(i)];
        titles.names.append(candidate.name);
        titles.groups.append(candidate.group);
        fields.ids.append(candidate.id);
        // A null string becomes an absent id, so that channels without one are not taken for
        // sharing the same id.
        fields.epgChannelIds.append(candidate.epgChannelId.isNull() ? std::nullopt : std::optional<QString>(candidate.epgChannelId));
        fields.tvgIds.append(candidate.tvgId.isNull() ? std::nullopt : std::optional<QString>(candidate.tvgId));
    }
    // Without these fields the ranking has no merged list, and the loop below falls back to the
    // plain ranked one.
    if (input.merge)
        titles.liveVersionFields = fields;
    const SearchTitleRanking ranking = searchTitleRanking(titles);
    QList<qint64> ids;
    // Two steps lead back to a candidate: the ranking gives a position among the titles, and
    // matched turns that into a position among the candidates. With matched {4, 9}, position 1
    // means candidate 9.
    for (const int position : ranking.mergedIndexes.value_or(ranking.rankedIndexes))
        ids.append(input.candidates[size_t(matched[position])].id);
    return ids;
}

// Builds 72 candidates, 24 names taken three times, with groups and guide ids derived from the
// running id. The result is the same on every call, so the two rankings can be compared on equal
// input.
std::vector<LiveSearchCandidate> catalogue()
{
    const char *const names[] = {"FR: Canal+ Sport HD", "FR: Canal+ Sport", "Canal+ Sport FHD", "UK: Sky Sports 1", "UK: Sky Sports 1 HD",
                                 "FR: TF1", "TF1 HD", "TF1", "FR: Eurosport 2", "Sport en France", "L'Équipe", "L Equipe HD",
                                 "Spo", "SPORT", "Sports", "Sportz HD", "Canal Sport", "Téva", "Teva 4K", "Ciné+ Premier",
                                 "Cine+ Premier HD", "Cinéma Classics", "Arte", "Arte HD"};
    const char *const groups[] = {"FR | Sports", "FR | Généralistes", "UK | Sports", "FR | Cinéma", "Adult | Sports"};
    std::vector<LiveSearchCandidate> candidates;
    qint64 id = 100;
    for (int copy = 0; copy < 3; ++copy) {
        for (const char *name : names) {
            LiveSearchCandidate candidate{.id = id, .name = QString::fromUtf8(name), .group = QString::fromUtf8(groups[id % 5])};
            // Takes the first two words in lower case: id 186 is "Canal+ Sport FHD" and gets
            // "canal+ sport". Only the second pass reaches multiples of 3, because the others
            // start at 100 and 340 and go up by 3.
            if (id % 3 == 0)
                candidate.tvgId = candidate.name.section(QLatin1Char(' '), 0, 1).toLower();
            // The remainder gives at most four guide ids, so channels with unrelated names share
            // one: 112 and 364 both get "guide.0".
            if (id % 7 == 0)
                candidate.epgChannelId = QStringLiteral("guide.%1").arg(id % 4);
            candidates.push_back(candidate);
            // Ids out of step with the order, as relevance would leave them.
            id += copy == 1 ? 7 : 3;
        }
    }
    return candidates;
}

} // namespace

TEST(SearchLiveRankingTest, GivesTheIdsOfTheFuzzyFilterFollowedByTheTitleRanking)
{
    const char *const queries[] = {"sport", "spo", "canal+ sport", "sky sports 1", "tf1", "equipe", "l'equipe", "teva", "ciné",
                                   "cine+", "arte hd", "--", "sports fr", "zzz"};
    // Two merge settings, two hidden sets and 14 queries make 56 comparisons.
    for (const bool merge : {false, true}) {
        for (const QSet<QString> &hidden : {QSet<QString>{}, QSet<QString>{QStringLiteral("adult | sports")}}) {
            for (const char *query : queries) {
                const SearchLiveRankingInput input{.query = QString::fromUtf8(query), .candidates = catalogue(), .hiddenGroups = hidden,
                                                   .merge = merge};
                const QList<qint64> ranked = searchLiveRanking(input);
                EXPECT_EQ(ranked, fuzzyThenTitles(input)) << query << " merge " << merge << " hidden " << hidden.size();
                // Two empty lists would also be equal, so one query with many matches must give a
                // minimum number of results. Merging folds versions of a channel together, hence
                // the lower bound.
                if (QByteArrayView(query) == "sport")
                    EXPECT_GT(ranked.size(), merge ? 3 : 12);
            }
        }
    }
}
