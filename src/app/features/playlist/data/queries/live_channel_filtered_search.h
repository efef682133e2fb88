#pragma once

// A live channel text search that reads first only the names and groups of its full-text candidates,
// lets the caller drop those it has no use for, and reads whole only the rest. The global search keeps
// the channels whose titles match, so the many found through their group alone cost a short read.
#include "features/playlist/data/queries/live_channel_text_search.h"

#include <functional>

// Given the names and groups of the candidates, the positions of those to read whole, in order.
using LiveCandidateFilter = std::function<QCoro::Task<QList<int>>(QStringList names, QStringList groups)>;

namespace LiveChannelFilteredSearch {

// As LiveChannelTextSearch::search over the candidates `keep` leaves; a full-text query that fails
// hands the request to that search.
QCoro::Task<QList<Channel>> search(AppDatabase &db, LiveChannelSearchRequest request, LiveCandidateFilter keep);

} // namespace LiveChannelFilteredSearch
