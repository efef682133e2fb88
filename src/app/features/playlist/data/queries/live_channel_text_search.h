#pragma once

// Text search over the profile's live channels: full-text candidates ordered by relevance (a substring
// query when the full-text path fails), re-ranked by fuzzy score, one page of the ranked list. The
// candidates carry only what the ranking reads; whole rows are read for the page alone.
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/models/channel.h"
#include "core/models/channel_sort_option.h"
#include "features/playlist/data/queries/live_search_candidate_index.h"

#include <QSet>
#include <QStringList>

struct LiveChannelSearchRequest {
    QSet<QString> hiddenGroups{};
    QString group{};
    // Normalised already; wins over the group when not empty.
    QStringList groupsIn{};
    int limit = -1;
    int offset = 0;
    qint64 profileId = 0;
    QString search{};
    ChannelSortOption sort = ChannelSortOption::alphabetical;
};

class LiveChannelTextSearch {
public:
    explicit LiveChannelTextSearch(AppDatabase &db) : m_db(db), m_index(db) {}

    QCoro::Task<QList<Channel>> search(LiveChannelSearchRequest request);
    // Every candidate of the request's text (its limit and offset aside), before any ranking.
    QCoro::Task<std::vector<LiveSearchCandidate>> candidates(LiveChannelSearchRequest request);
    // The channels with these ids, in the order of the ids; ids without a row are skipped.
    QCoro::Task<QList<Channel>> channelsInOrder(QList<qint64> ids);

private:
    QCoro::Task<std::vector<LiveSearchCandidate>> candidates(LiveChannelSearchRequest request, std::optional<int> limit);
    // None asks for the substring path.
    QCoro::Task<std::optional<std::vector<LiveSearchCandidate>>> ftsCandidates(LiveChannelSearchRequest request, std::optional<int> limit);
    QCoro::Task<std::vector<LiveSearchCandidate>> likeCandidates(LiveChannelSearchRequest request, std::optional<int> limit);

    AppDatabase &m_db;
    // An unlimited full-text search takes its candidates from here.
    LiveSearchCandidateIndex m_index;
};
