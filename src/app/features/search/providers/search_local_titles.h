#pragma once

// The global search's reads of the local catalogue: each kind's candidates with the few columns its
// ranking reads, ranked in one job, and whole rows read for what is shown only.
#include "core/models/channel.h"
#include "domain/movies/movie_item.h"
#include "features/playlist/data/queries/movie_text_search.h"
#include "features/search/domain/search_live_ranking.h"
#include "features/search/domain/search_title_candidates_ranking.h"

namespace SearchLocalTitles {

QCoro::Task<QList<Channel>> channels(LiveChannelTextSearch &search, qint64 profileId, SearchLiveRankingInput input);
QCoro::Task<QList<MovieItem>> movies(MovieTextSearch &search, TitleSearchFilter filter, SearchTitleCandidatesInput input);
QCoro::Task<QList<SeriesData>> series(SeriesTextCandidates &candidates, TitleSearchFilter filter, SearchTitleCandidatesInput input);

} // namespace SearchLocalTitles
