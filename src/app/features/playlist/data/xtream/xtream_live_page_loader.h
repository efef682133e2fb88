#pragma once

// Before a page of the live channel list is read, loads from the user's Xtream portals exactly the live
// categories that the page needs: the merged groups or the selected group when they have no local row
// yet, or, for all channels, categories in portal order until offset + 30 rows exist locally (counting
// again after 1, 2, 4 ... loads).
#include "features/playlist/data/queries/aggregated_live_channel_pages.h"
#include "features/playlist/data/xtream/xtream_context.h"

#include <functional>

class XtreamLiveCatalog;

class XtreamLivePageLoader {
public:
    static constexpr int kPageSize = 30;

    using CountRows = std::function<QCoro::Task<qint64>(AggregatedLiveRequest request)>;

    struct PageNeed {
        std::optional<QSet<QString>> hiddenGroups;
        std::optional<QString> group;
        std::optional<QStringList> groupsIn;
        int offset = 0;
        qint64 profileId = 0;
        std::optional<QString> search;
    };

    XtreamLivePageLoader(XtreamContext &context, XtreamLiveCatalog &live, CountRows countRows);

    // True when a category was loaded.
    QCoro::Task<bool> ensureLoaded(PageNeed need);

private:
    QCoro::Task<qint64> count(const PageNeed &need, const QString &group, const QStringList &groupsIn);

    XtreamContext &m_context;
    XtreamLiveCatalog &m_live;
    CountRows m_countRows;
};
