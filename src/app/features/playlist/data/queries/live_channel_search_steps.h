#pragma once

// The steps that every text search of the live channels shares, however it reads its candidates: the
// conditions of the request on the channel rows, and the ranked page made of the candidates read.
#include "features/playlist/data/queries/catalog_search_terms.h"
#include "features/playlist/data/queries/live_channel_text_search.h"

namespace LiveChannelSearchSteps {

// " AND ..." on the columns of `channels`: the profile, live rows only, the group rules and the hidden groups.
QString conditions(const LiveChannelSearchRequest &request, SqlParams &params);
// The candidates ranked by fuzzy score (ties by the request's order), cut to the request's page.
QCoro::Task<QList<Channel>> rankedPage(std::vector<ChannelRecord> candidates, LiveChannelSearchRequest request,
                                       CatalogSearchTerms::Window window);

} // namespace LiveChannelSearchSteps
