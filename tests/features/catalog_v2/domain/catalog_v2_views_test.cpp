// The view of a mirrored catalogue series row: what the row keeps of the series comes back with it.
#include "features/catalog_v2/domain/catalog_v2_views.h"

#include <gtest/gtest.h>

TEST(CatalogV2SeriesViewFromMirror, KeepsTheRowsReleaseDateStatusAndSeasonCount)
{
    SeriesData row;
    row.id = 7;
    row.name = QStringLiteral("Dark");
    row.catalogV2ItemId = QStringLiteral("series:42");
    row.catalogV2ProfileId = QStringLiteral("bp-1");
    row.releaseDate = QDateTime(QDate(2017, 12, 1), QTime(0, 0), Qt::UTC);
    // The padding must not survive: " Ended " comes back as "Ended".
    row.status = QStringLiteral(" Ended ");
    row.numberOfSeasons = 3;
    std::optional<CatalogV2SeriesView> view = catalogV2SeriesViewFromMirror(row);
    // The view is optional, and the assertion ends the test before an empty one is dereferenced.
    ASSERT_TRUE(view);
    EXPECT_EQ(view->releaseDate, row.releaseDate);
    EXPECT_EQ(view->status, QStringLiteral("Ended"));
    EXPECT_EQ(view->numberOfSeasons, 3);
    // The row filled here gives nothing for these lists, so they come back empty.
    EXPECT_TRUE(view->genres.isEmpty() && view->cast.isEmpty() && view->networks.isEmpty() && view->secondarySources.isEmpty());

    // A status of spaces only becomes no value, not an empty string.
    row.status = QStringLiteral("  ");
    view = catalogV2SeriesViewFromMirror(row);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->status, std::nullopt);
}
