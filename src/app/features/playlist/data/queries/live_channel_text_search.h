#pragma once

// Text search over the profile's live channels: full-text candidates ordered by relevance (a substring
// query when the full-text path fails), re-ranked by fuzzy score, one page of the ranked list.
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/models/channel.h"
#include "core/models/channel_sort_option.h"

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
    explicit LiveChannelTextSearch(AppDatabase &db) : m_db(db) {}

    QCoro::Task<QList<Channel>> search(LiveChannelSearchRequest request);

private:
    // None asks for the substring path.
    QCoro::Task<std::optional<std::vector<ChannelRecord>>> ftsCandidates(LiveChannelSearchRequest request, std::optional<int> limit);
    QCoro::Task<std::vector<ChannelRecord>> likeCandidates(LiveChannelSearchRequest request, std::optional<int> limit);

    AppDatabase &m_db;
};
