#pragma once

// A page of catalogue films or series as the lists ask for it and get it: the app's order mapped to
// the catalogue's, and the category names of a content type.
#include "core/models/channel_sort_option.h"
#include "features/catalog_v2/data/catalog_v2_types.h"
#include "features/catalog_v2/domain/catalog_v2_models.h"

#include <QSet>

#include <QCoro/QCoroTask>

class CatalogV2Repository;
struct CatalogV2ItemsQuery;

struct CatalogListRequest {
    int limit = 50;
    QString backendProfileId{};
    QString query{};
    ChannelSortOption sort = ChannelSortOption::alphabetical;
    std::optional<QString> cursor{};
    std::optional<QSet<QString>> excludeGroups{};
    // Wins over `sort`.
    std::optional<CatalogV2Sort> sortOverride{};
    // Only the items of this category.
    std::optional<QString> group{};
};

template <typename Item> struct CatalogPage {
    QList<Item> items{};
    bool hasMore = false;
    std::optional<QString> nextCursor{};
    std::optional<int> totalCount{};
};

namespace CatalogV2Lists {

CatalogV2Sort catalogSort(ChannelSortOption sort);
// The key that a tab's pages chained by cursors go by: a change of profile, category, search, sort or
// left-out categories starts the chain again.
QString pageChainKey(const QString &backendProfileId, const QString &group, const QString &search, ChannelSortOption sort,
                     const QSet<QString> &excludedGroups);
CatalogV2ItemsQuery itemsQuery(const CatalogListRequest &request, CatalogV2ContentType type);
// Trimmed, without blanks and repeats, in the answer's order.
QStringList groupNames(const QList<CatalogV2Category> &categories);
QCoro::Task<QStringList> listGroups(CatalogV2Repository &catalog, QString profileId, CatalogV2ContentType type);
QCoro::Task<CatalogV2ItemsPage> listItems(CatalogV2Repository &catalog, CatalogListRequest request, CatalogV2ContentType type);

template <typename Item, typename Convert> CatalogPage<Item> page(const CatalogV2ItemsPage &answer, Convert convert)
{
    CatalogPage<Item> page;
    for (const CatalogV2Item &item : answer.items)
        page.items.append(convert(item));
    page.hasMore = answer.page.hasMore;
    page.nextCursor = answer.page.nextCursor;
    if (answer.page.totalCount)
        page.totalCount = int(*answer.page.totalCount);
    return page;
}

} // namespace CatalogV2Lists
