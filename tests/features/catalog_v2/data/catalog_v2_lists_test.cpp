// How a film or series list asks the catalogue: the app's order as the catalogue's, the request's
// fields in the query, and category names as the tabs show them.
#include "features/catalog_v2/data/catalog_v2_lists.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"

#include <gtest/gtest.h>

namespace {

// Pairs each app order with the catalogue order it must become. Ordering by group has no
// counterpart of its own in this table and shares original with the app's original order. The
// order's name is printed on failure, because the loop would otherwise not tell which pair broke.
TEST(CatalogV2Lists, AppOrdersMapToCatalogueOrders)
{
    const std::pair<ChannelSortOption, CatalogV2Sort> cases[] = {
        {ChannelSortOption::alphabetical, CatalogV2Sort::alphabetical}, {ChannelSortOption::recentlyAdded, CatalogV2Sort::recentlyAdded},
        {ChannelSortOption::releaseDate, CatalogV2Sort::releaseDate},   {ChannelSortOption::rating, CatalogV2Sort::rating},
        {ChannelSortOption::group, CatalogV2Sort::original},           {ChannelSortOption::original, CatalogV2Sort::original},
    };
    for (const auto &[app, catalogue] : cases)
        EXPECT_EQ(CatalogV2Lists::catalogSort(app), catalogue) << channelSortOptionName(app).toStdString();
}

TEST(CatalogV2Lists, TheRequestBecomesTheItemsQuery)
{
    CatalogListRequest request;
    request.limit = 20;
    request.backendProfileId = QStringLiteral("bp");
    request.query = QStringLiteral("matrix");
    request.sort = ChannelSortOption::rating;
    request.cursor = QStringLiteral("c2");
    request.group = QStringLiteral("Action");
    // A QSet has no fixed order, so the query's list must be sorted to be the same on each run:
    // Adult comes before Kids below, although Kids was given first.
    request.excludeGroups = QSet<QString>{QStringLiteral("Kids"), QStringLiteral("Adult")};
    CatalogV2ItemsQuery query = CatalogV2Lists::itemsQuery(request, CatalogV2ContentType::series);
    EXPECT_EQ(query.limit, 20);
    EXPECT_EQ(query.profileId, QStringLiteral("bp"));
    EXPECT_EQ(query.type, CatalogV2ContentType::series);
    EXPECT_EQ(query.query, QStringLiteral("matrix"));
    EXPECT_EQ(query.cursor, QStringLiteral("c2"));
    EXPECT_EQ(query.categoryName, QStringLiteral("Action"));
    EXPECT_EQ(query.sort, CatalogV2Sort::rating);
    EXPECT_EQ(query.excludeGroups, (QStringList{QStringLiteral("Adult"), QStringLiteral("Kids")}));

    // An override wins over the request's own sort, which is still rating here. Relevance can be
    // reached this way although no app order in the table above maps to it.
    request.sortOverride = CatalogV2Sort::relevance;
    EXPECT_EQ(CatalogV2Lists::itemsQuery(request, CatalogV2ContentType::movie).sort, CatalogV2Sort::relevance);
}

// Names are trimmed before they are compared, so "Drama" and " Drama " merge, and the blank one is
// dropped. The first appearance sets the place: Drama stays ahead of Crime, with no alphabetical
// sort.
TEST(CatalogV2Lists, GroupNamesAreTrimmedOnceEach)
{
    const QList<CatalogV2Category> categories{{QStringLiteral("1"), QStringLiteral(" ")},
                                              {QStringLiteral("2"), QStringLiteral("Drama")},
                                              {QStringLiteral("3"), QStringLiteral(" Drama ")},
                                              {QStringLiteral("4"), QStringLiteral("Crime")}};
    EXPECT_EQ(CatalogV2Lists::groupNames(categories), (QStringList{QStringLiteral("Drama"), QStringLiteral("Crime")}));
}

} // namespace
