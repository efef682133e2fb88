#pragma once

// One page of the channels a guide lists: the group filter, the hidden groups and an optional name
// search applied by the catalogue, then the guide's order. The source order pages in the database; the
// other orders need every matching channel, ordered in memory, before the page is cut.
#include "core/models/channel.h"
#include "features/categories/domain/merged_categories.h"
#include "features/tv_guide/domain/guide_channel_order.h"

#include <QCoro/QCoroTask>

#include <QSet>

#include <optional>

class HistoryRepository;
class PlaylistRepository;

struct GuideChannelPage {
    QList<Channel> channels;
    int totalCount = 0;
    int offset = 0;
};

struct GuideChannelPageRequest {
    std::optional<QString> group;
    QSet<QString> hiddenGroups;
    EpgGuideChannelOrder order = EpgGuideChannelOrder::source;
    std::optional<qint64> profileId;
    int limit = 120;
    int offset = 0;
    std::optional<QString> search;
    // The merged live groups, through which a display group stands for its raw groups.
    MergedCategories mergedGroups;
};

class GuideChannelPages {
public:
    explicit GuideChannelPages(PlaylistRepository &playlists, HistoryRepository *history = nullptr)
        : m_playlists(playlists)
        , m_history(history)
    {
    }

    QCoro::Task<GuideChannelPage> load(GuideChannelPageRequest request);

private:
    QCoro::Task<std::optional<QStringList>> recentItemIds(std::optional<qint64> profileId, int channelCount);

    PlaylistRepository &m_playlists;
    HistoryRepository *m_history;
};
